// The program's start-up on a demo hospital with the log-in typed by a script: the start-up
// routine, the main window shown, then log-out and the end. At the end it prints what its own
// password derivation took, which the bench leaves out of the start-up.
#include "AppContext.h"
#include "SessionState.h"
#include "clsCurrentUser.h"
#include "clsFunction.h"
#include "mdiMain.h"
#include "modHeartStart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <openssl/evp.h>

// The real derivation; the probe is linked with --wrap, so the log-in's calls come here first.
extern "C" decltype(PKCS5_PBKDF2_HMAC) __real_PKCS5_PBKDF2_HMAC;

namespace {

struct Spent {
    std::int64_t cpuNs = 0;
    std::int64_t realNs = 0;
};
Spent derivation;

std::int64_t nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

// OpenSSL sets itself up on first use (configuration, provider, the key derivation's lookup);
// one iteration does that before the clocks start, so the set-up stays on the start-up's side
// and only the deliberate iterations are left out.
extern "C" int __wrap_PKCS5_PBKDF2_HMAC(const char* password, int passwordLength,
                                        const unsigned char* salt, int saltLength, int iterations,
                                        const EVP_MD* digest, int keyLength, unsigned char* key)
{
    __real_PKCS5_PBKDF2_HMAC(password, passwordLength, salt, saltLength, 1, digest, keyLength, key);
    const std::int64_t cpu = nanoseconds(CLOCK_THREAD_CPUTIME_ID);
    const std::int64_t real = nanoseconds(CLOCK_MONOTONIC);
    const int done = __real_PKCS5_PBKDF2_HMAC(password, passwordLength, salt, saltLength,
                                              iterations, digest, keyLength, key);
    derivation.cpuNs += nanoseconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
    derivation.realNs += nanoseconds(CLOCK_MONOTONIC) - real;
    return done;
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString folder = app.arguments().value(1);
    ScriptedPrompt prompt;
    ScriptedDialogs dialogs;
    dialogs.onNext([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))
            ->setText(QStringLiteral("1001"));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"))
            ->setText(QStringLiteral("demo"));
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
        return dialog.result();
    });
    Clock clock;
    AppContext context(prompt, dialogs, clock);
    auto session =
        modHeartStart::Main(context, [&](clsCurrentUser& user) { user.setDemoFolder(folder); });
    if (!session) {
        for (const auto& shown : prompt.shown())
            qWarning("%s", qPrintable(shown.text));
        return 1;
    }
    clsFunction function(*session->connection);
    context.setSession(session.get());
    context.setFunction(&function);
    mdiMain window(context);
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    const int exitCode = QApplication::exec();
    std::printf("password derivation ns: %lld %lld\n", static_cast<long long>(derivation.cpuNs),
                static_cast<long long>(derivation.realNs));
    return exitCode;
}
