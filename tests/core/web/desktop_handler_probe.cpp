// Runs one desktop-handler call in a fresh process, so that GIO reads the desktop folders that
// the test has put into the environment.
//   desktop_handler_probe browse ADDRESS   OpenInBrowser: prints "returned", or the error's
//                                          message with exit code 3
//   desktop_handler_probe open PATH        OpenWithDefaultHandler: prints "opened" or "none"
//   desktop_handler_probe page PATH        OpenFileInWebBrowser: prints "opened" or "none"

#include <cstdio>
#include <cstring>

#include "core/errors/app_error.h"
#include "core/web/browser_launcher.h"
#include "core/web/desktop_handler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: desktop_handler_probe browse ADDRESS | open PATH | page PATH\n", stderr);
        return 2;
    }
    const QString argument = QString::fromUtf8(argv[2]);
    if (std::strcmp(argv[1], "open") == 0) {
        std::fputs(zorvant::OpenWithDefaultHandler(argument) ? "opened" : "none", stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "page") == 0) {
        std::fputs(zorvant::OpenFileInWebBrowser(argument) ? "opened" : "none", stdout);
        return 0;
    }
    try {
        zorvant::OpenInBrowser(argument);
    } catch (const zorvant::AppError& error) {
        std::fputs(error.what(), stdout);
        return 3;
    }
    std::fputs("returned", stdout);
    return 0;
}
