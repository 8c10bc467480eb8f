// Headers that most translation units of a target include, compiled once per target. What a target
// gets follows the Qt modules it links (their targets define QT_<MODULE>_LIB) and whether it is a
// GoogleTest executable, so that a plain library never sees a Qt header it does not link.
// Every source still includes what it uses: this file only makes the build faster.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifdef QX_PCH_GTEST
#include <gtest/gtest.h>
#endif

#ifdef QT_CORE_LIB
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#endif

#ifdef QT_GUI_LIB
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#endif

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#endif

#ifdef QT_TESTLIB_LIB
#include <QtTest>
#endif
