// A program of its own making the demo hospital in the folder it is given, so that a test can
// kill it half-way or run two at once.
#include "HospitalCreator.h"

#include <QCoreApplication>
#include <cstdio>
#include <stdexcept>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    try {
        hospitaldb::HospitalCreator::create(QCoreApplication::arguments().value(1),
                                            hospitaldb::DemoSize::Demo, false);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
