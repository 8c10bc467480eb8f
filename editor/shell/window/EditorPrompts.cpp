#include "EditorPrompts.h"
