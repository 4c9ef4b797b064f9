#pragma once
// The application object that core tests running an event loop need: one for the whole test
// program, made by the first test that asks and kept until the program ends.

#include <QCoreApplication>

inline void EnsureCoreApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "core_test";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}
