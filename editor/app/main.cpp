// The editor program: for now only the application object; the main window comes with the shell.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}
