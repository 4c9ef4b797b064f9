// Calls OpenInBrowser once in a fresh process, so that GIO reads the desktop folders that the
// test has put into the environment. Prints "returned", or the error's message with exit code 3.

#include <cstdio>

#include "core/errors/app_error.h"
#include "core/web/browser_launcher.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: open_in_browser_probe ADDRESS\n", stderr);
        return 2;
    }
    try {
        zorvant::OpenInBrowser(QString::fromUtf8(argv[1]));
    } catch (const zorvant::AppError& error) {
        std::fputs(error.what(), stdout);
        return 3;
    }
    std::fputs("returned", stdout);
    return 0;
}
