// Extremum search by least-squares quadratic fitting: the program entry.
//
// The executable itself links Qt Core only: `extremum --run` computes and
// prints a run without loading Qt's GUI libraries, nor X's, at all. For the
// window it loads the window module, which checks for a display, holds the
// widgets, and hands over to it.
#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <system_error>

#include "cli/check_without_window.h"
#include "cli/command_line.h"
#include "cli/run_without_window.h"
#include "cli/standard_output.h"
#include "cli/startup_checks.h"
#include "cli/window_module.h"
#include "core/shown_text.h"
#include "core/translations.h"
#include "window/window_entry.h"

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << ArgumentText(argv[i]);
    }
    return arguments;
}

// What could not be written, for the line that says so.
enum class Written { Help, Version, Report };

// Writes the line that says that some of `what` could not be written, and
// returns kExitFailure.
int CannotWrite(const CommandLine& commandLine, Written what, int error) {
    const char* line = nullptr;
    switch (what) {
        case Written::Help:
            line = QT_TRANSLATE_NOOP("Main", "cannot write the help: %1");
            break;
        case Written::Version:
            line = QT_TRANSLATE_NOOP("Main", "cannot write the version: %1");
            break;
        case Written::Report:
            line = QT_TRANSLATE_NOOP("Main", "cannot write the report: %1");
            break;
    }
    std::fprintf(stderr, "%s: %s\n", commandLine.program.toLocal8Bit().constData(),
                 QCoreApplication::translate("Main", line)
                     .arg(SystemErrorText(error))
                     .toLocal8Bit()
                     .constData());
    return kExitFailure;
}

// The module's own exit status without a display is the program's.
static_assert(kWindowExitNoDisplay == kExitFailure);

// The application object that translations need, made when a text is first
// to be translated. A run in Russian needs none: a run's texts are written in
// Russian, and the help and the refusals come through ParseCommandLine.
class Translations {
  public:
    Translations(int& argc, char** argv) : argc_(argc), argv_(argv) {}

    void Use(Language language) {
        if (!app_) {
            app_.emplace(argc_, argv_);
        }
        if (installed_ != language) {
            InstallTranslations(language);
            installed_ = language;
        }
    }

    // One application object at a time: the window module makes its own.
    void Drop() {
        app_.reset();
        installed_.reset();
    }

  private:
    int& argc_;
    char** argv_;
    std::optional<QCoreApplication> app_;
    std::optional<Language> installed_;
};

// The line that says what ended a request without a window, for an error that
// is not the program's own: no memory, no thread, or any other. Made once the
// request's frames have unwound (every file it was writing removed), when the
// memory they held is free again; should even the line fail, it is said in
// plain words.
void SayFailure(const CommandLine& commandLine, Translations& translations,
                const std::exception_ptr& error) {
    try {
        translations.Use(commandLine.language);
        QString why;
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            why = QCoreApplication::translate("Main", "out of memory");
        } catch (const std::system_error& e) {
            why = QCoreApplication::translate("Main", "the system refused: %1")
                      .arg(QString::fromLocal8Bit(e.what()));
        } catch (const std::exception& e) {
            why = QString::fromLocal8Bit(e.what());
        } catch (...) {
            why = QCoreApplication::translate("Main", "an unknown error");
        }
        std::fprintf(stderr, "%s: %s\n", commandLine.program.toLocal8Bit().constData(),
                     QCoreApplication::translate("Main", "the request failed: %1")
                         .arg(why)
                         .toLocal8Bit()
                         .constData());
    } catch (...) {
        std::fputs("extremum: the request failed\n", stderr);
    }
}

int Main(int argc, char** argv) {
    // A file-size limit fails the write that passes it (EFBIG), and a reader
    // that goes away the write to it (EPIPE): each is told of, in a line or in
    // the window's error box, and leaves no temporary file behind, instead of
    // killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    const int closed = OpenClosedStandardStreams();
    Translations translations(argc, argv);
    const CommandLine commandLine = ParseCommandLine(
        Arguments(argc, argv), [&](Language language) { translations.Use(language); });
    const bool stdoutOpen = (closed & (1 << 1)) == 0;
    auto finish = [&](StandardOutput& out, Written what, int status) {
        const int error = out.Finish();
        if (error == 0) {
            return status;
        }
        translations.Use(commandLine.language);
        return CannotWrite(commandLine, what, error);
    };
    switch (commandLine.action) {
        case CommandLine::Action::Help:
        case CommandLine::Action::Version: {
            StandardOutput out(stdoutOpen);
            out.Write(commandLine.text.toLocal8Bit());
            return finish(
                out,
                commandLine.action == CommandLine::Action::Help ? Written::Help : Written::Version,
                kExitOk);
        }
        case CommandLine::Action::Error:
            std::fprintf(stderr, "%s\n", commandLine.text.toLocal8Bit().constData());
            return kExitUsage;
        case CommandLine::Action::Check:
            try {
                StandardOutput out(stdoutOpen);
                const int status = CheckWithoutWindow(
                    commandLine, out, [&] { translations.Use(commandLine.language); },
                    [&] { translations.Drop(); });
                return finish(out, Written::Report, status);
            } catch (...) {
                SayFailure(commandLine, translations, std::current_exception());
                return kExitFailure;
            }
        case CommandLine::Action::Run: {
            // A run's texts are written in Russian; the reason why --output
            // cannot be written is made as the file is opened.
            if (commandLine.language != Language::Russian || !commandLine.output.isEmpty()) {
                translations.Use(commandLine.language);
            }
            int result = kExitFailure;
            try {
                StandardOutput out(stdoutOpen);
                RunHooks hooks;
                hooks.useTranslations = [&] { translations.Use(commandLine.language); };
                hooks.releaseApplication = [&] { translations.Drop(); };
                const int status = RunWithoutWindow(commandLine, out, hooks);
                result = finish(out, Written::Report, status);
            } catch (...) {
                SayFailure(commandLine, translations, std::current_exception());
            }
            EndIfInterrupted();
            return result;
        }
        case CommandLine::Action::Window:
            break;
    }
    const auto window = reinterpret_cast<WindowEntry>(
        WindowModuleEntry(commandLine.compare ? kComparisonEntryName : kWindowEntryName,
                          [&] { translations.Use(commandLine.language); }));
    if (window == nullptr) {
        return kExitFailure;
    }
    translations.Drop();
    return window(argc, argv, &commandLine.settings, commandLine.language,
                  commandLine.scalePercent);
}

}  // namespace

int main(int argc, char** argv) {
    // A failure before a request has begun (no memory even to read the
    // command line) is one line too, in plain words: there may be no memory
    // for the catalogues.
    try {
        return Main(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("extremum: out of memory\n", stderr);
    } catch (...) {
        std::fputs("extremum: the request failed\n", stderr);
    }
    return kExitFailure;
}
