// The real program's `--run`, started as a user would, without a display: the
// default run in each format against the files the tests hold, exit statuses,
// the decimal separator of the user's locale, failures to write the report,
// and signals while the program waits for a settings FIFO.
//   cli_run_tests PROGRAM GOLDEN_DIR
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "tests/run_program.h"
#include "tests/test_arguments.h"

const char* const kTestUsage = "PROGRAM GOLDEN_DIR";

namespace {

QString Program() {
    return QString::fromLocal8Bit(TestArguments()[0].c_str());
}

QString Golden() {
    return QString::fromLocal8Bit(TestArguments()[1].c_str());
}

using Result = ProgramResult;

Result RunProgram(const QStringList& args, const QStringList& env = {}) {
    return ::RunProgram(Program(), args, env);
}

QByteArray Golden(const char* name) {
    QFile f(Golden() + u'/' + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

TEST(RunCommand, DefaultRunInEachFormat) {
    const Result text = RunProgram({QStringLiteral("--run")});
    EXPECT_EQ(text.status, 3);  // the run ends with its arithmetic fault
    EXPECT_EQ(text.out.toStdString(), Golden("default_run.txt").toStdString());
    EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();

    const Result csv =
        RunProgram({QStringLiteral("--run"), QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(csv.status, 3);
    EXPECT_EQ(csv.out.toStdString(), Golden("default_run.csv").toStdString());

    const Result json = RunProgram({QStringLiteral("--run"), QStringLiteral("--messages"),
                                    QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(json.status, 3);
    const QJsonDocument got = QJsonDocument::fromJson(json.out);
    const QJsonDocument want = QJsonDocument::fromJson(Golden("default_run_messages.json"));
    ASSERT_TRUE(got.isObject()) << json.out.toStdString();
    ASSERT_TRUE(want.isObject());
    EXPECT_EQ(got, want);  // the parsed values, not the bytes
    const QJsonArray boxes = got[QStringLiteral("boxes")].toArray();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[1][QStringLiteral("text")].toString(), "См. результат Matr_M*Obrat_M");
    EXPECT_EQ(got[QStringLiteral("ending")].toString(), "Floating point division by zero.");
    // Numbers read back to the same double: the first pass's last q.
    const QJsonValue q =
        got[QStringLiteral("passes")][0][QStringLiteral("samples")][8][QStringLiteral("q")];
    EXPECT_EQ(q.toDouble(), -0.5599999999999987);
}

// The perturbation method's run in text, CSV and JSON: its own columns, the
// first sample as the formulas give it (x^ = x = 0.5 at t = 0, q = 1.75 at
// rest, eta = xi = 0, x_opt = 1), one sample per time step, the ending; the
// printed report is refused in one line.
TEST(RunCommand, PerturbationRunInEachFormat) {
    const QStringList run = {"--run", "--method", "perturbation", "--time-limit", "2"};
    const Result text = RunProgram(run);
    EXPECT_EQ(text.status, 0) << text.err.toStdString();
    const QStringList lines = QString::fromUtf8(text.out).split(u'\n');
    // The title, the settings, a blank line, the header, five samples, a blank
    // line, the ending, a blank line, the averaged figures' title, their header
    // and seven rows, the empty end.
    ASSERT_EQ(lines.size(), 22) << text.out.toStdString();
    EXPECT_EQ(lines[0], "Прогон поиска экстремума поисковым сигналом");
    EXPECT_TRUE(lines[1].startsWith("Настройки: --start-x 0.5 "));
    EXPECT_TRUE(
        lines[1].contains(" --method perturbation --amplitude 0.1 --frequency 1 "
                          "--gain 0.5 --highpass 0.2 --lowpass 0 --phase 1 --seek max"))
        << lines[1].toStdString();
    EXPECT_FALSE(lines[1].contains("--samples"));  // the fit method's own
    EXPECT_EQ(lines[3].split(u' ', Qt::SkipEmptyParts),
              QStringList({"t", "x", "x̂", "q", "η", "ξ", "x_opt"}));
    EXPECT_EQ(lines[4].split(u' ', Qt::SkipEmptyParts),
              QStringList({"0", "0.5", "0.5", "1.75", "0", "0", "1"}));
    EXPECT_EQ(lines[10], "Прогон дошёл до предела времени.");
    EXPECT_EQ(lines[12], "Усреднение: предсказание и прогон");
    // Too short a run to measure: the predicted rate k_i a |A| |H| cos(theta)
    // beside a dash.
    EXPECT_EQ(lines[19].split(u' ', Qt::SkipEmptyParts).mid(3),
              QStringList({"0.0481536051812429", "—"}));

    const Result csv = RunProgram(run + QStringList{"--format", "csv"});
    EXPECT_EQ(csv.status, 0);
    const QList<QByteArray> rows = csv.out.split('\n');
    ASSERT_EQ(rows.size(), 7);  // the header, five samples, the empty end
    EXPECT_EQ(rows[0], "t,x,x_hat,q,eta,xi,x_opt\r");
    EXPECT_EQ(rows[1], "0,0.5,0.5,1.75,0,0,1\r");
    EXPECT_TRUE(rows[5].startsWith("2,")) << rows[5].toStdString();

    const Result json = RunProgram(run + QStringList{"--format", "json"});
    EXPECT_EQ(json.status, 0);
    QJsonParseError error{};
    const QJsonObject report = QJsonDocument::fromJson(json.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    EXPECT_EQ(report["method"].toString(), "perturbation");
    EXPECT_TRUE(report["ending"].isNull());
    EXPECT_FALSE(report.contains("stopped"));
    EXPECT_EQ(report["settings"]["method"].toString(), "perturbation");
    EXPECT_EQ(report["settings"]["amplitude"].toDouble(), 0.1);
    EXPECT_EQ(report["settings"]["seek"].toString(), "max");
    EXPECT_FALSE(report["settings"].toObject().contains("samples"));
    const QJsonArray samples = report["samples"].toArray();
    ASSERT_EQ(samples.size(), 5);
    const QJsonObject first = samples[0].toObject();
    EXPECT_EQ(first.keys(), QStringList({"eta", "q", "t", "x", "x_hat", "x_opt", "xi"}));
    EXPECT_EQ(first["q"].toDouble(), 1.75);
    EXPECT_EQ(first["x_opt"].toDouble(), 1.0);
    // The CSV and the JSON hold the same doubles: sample 3's x.
    EXPECT_EQ(QByteArray::number(samples[3]["x"].toDouble(), 'g', 17).toDouble(),
              rows[4].split(',')[1].toDouble());
    EXPECT_EQ(samples[4]["t"].toDouble(), 2.0);

    // An unstable gain: the checked arithmetic's error ends the run and its report.
    const Result unstable = RunProgram({"--run", "--method", "perturbation", "--gain", "1000000",
                                        "--time-limit", "1000", "--format", "json"});
    EXPECT_EQ(unstable.status, 3);
    const QJsonObject ended = QJsonDocument::fromJson(unstable.out).object();
    EXPECT_EQ(ended["ending"].toString(), "Floating point overflow.");
    EXPECT_GT(ended["samples"].toArray().size(), 0);

    // The printed reports, made by the window module without a display: the
    // whole run, and the run's own exit status after the checked error.
    const Result html = RunProgram(run + QStringList{"--format", "html"});
    EXPECT_EQ(html.status, 0) << html.err.toStdString();
    EXPECT_TRUE(html.out.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(QString::fromUtf8(html.out).contains("Прогон дошёл до предела времени."));
    const Result pdf = RunProgram(run + QStringList{"--format", "pdf"});
    EXPECT_EQ(pdf.status, 0) << pdf.err.toStdString();
    EXPECT_TRUE(pdf.out.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.out.trimmed().endsWith("%%EOF"));
    const Result unstableHtml = RunProgram({"--run", "--method", "perturbation", "--gain",
                                            "1000000", "--time-limit", "1000", "--format", "html"});
    EXPECT_EQ(unstableHtml.status, 3);
    EXPECT_TRUE(QString::fromUtf8(unstableHtml.out)
                    .contains("Прогон прерван ошибкой: Floating point overflow."));
}

// Both methods side by side: the comparison's own settings (both methods
// reach the time limit on the default plant over the same span), options over
// them, the three formats, and what does not go with it.
TEST(RunCommand, ComparisonOfTheMethods) {
    const Result json = RunProgram({"--run", "--compare", "--format", "json"});
    EXPECT_EQ(json.status, 0) << json.err.toStdString();
    QJsonParseError error{};
    const QJsonObject report = QJsonDocument::fromJson(json.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.left(2000).toStdString();
    EXPECT_EQ(report["settings"]["time-limit"].toDouble(), 149.5);
    EXPECT_EQ(report["settings"]["samples"].toDouble(), 20);
    const QJsonArray methods = report["methods"].toArray();
    ASSERT_EQ(methods.size(), 2);
    const char* const names[] = {"fit", "perturbation"};
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE(names[m]);
        const QJsonObject method = methods[m].toObject();
        EXPECT_EQ(method["method"].toString(), names[m]);
        EXPECT_TRUE(method["ending"].isNull());
        const QJsonArray samples = method["samples"].toArray();
        ASSERT_EQ(samples.size(), 300);  // t = 0, 0.5, ..., 149.5
        EXPECT_EQ(samples.first()["t"].toDouble(), 0.0);
        EXPECT_EQ(samples.last()["t"].toDouble(), 149.5);
        const QJsonObject figures = method["figures"].toObject();
        EXPECT_EQ(figures.keys(), QStringList({"held_from", "rms_error", "samples_in_span",
                                               "search_loss", "settle_time", "span"}));
        EXPECT_EQ(figures["span"].toArray(), QJsonArray({0, 149.5}));
        EXPECT_TRUE(figures["held_from"].isNull());
        EXPECT_GT(figures["search_loss"].toDouble(), 0.0);
        EXPECT_GT(figures["rms_error"].toDouble(), 0.0);
        EXPECT_LT(figures["rms_error"].toDouble(), 0.05) << "both settle on the top";
    }
    // The fit method's estimate is the start x until its first pass is fitted.
    const QJsonArray fit = methods[0]["samples"].toArray();
    EXPECT_EQ(fit[19]["x_star"].toDouble(), 0.5);
    EXPECT_NE(fit[20]["x_star"].toDouble(), 0.5);
    EXPECT_EQ(methods[1]["samples"].toArray()[0].toObject().keys(),
              QStringList({"eta", "q", "t", "x", "x_hat", "x_opt", "xi"}));

    // Options change the comparison's settings; the default plant's own fit
    // method then stops at its division by zero, and the report says where.
    const QStringList fitDefaults = {"--samples",    "10",  "--threshold", "0.015",
                                     "--fraction",   "0.5", "--probe",     "0.6",
                                     "--time-limit", "20"};
    const Result shorter =
        RunProgram(QStringList{"--run", "--compare", "--format", "json"} + fitDefaults);
    EXPECT_EQ(shorter.status, 0) << "a method's error is one of its results";
    const QJsonArray ended = QJsonDocument::fromJson(shorter.out).object()["methods"].toArray();
    ASSERT_EQ(ended.size(), 2);
    EXPECT_EQ(ended[0]["ending"].toString(), "Floating point division by zero.");
    EXPECT_EQ(ended[0]["samples"].toArray().size(), 20);
    EXPECT_TRUE(ended[1]["ending"].isNull());
    EXPECT_EQ(ended[1]["samples"].toArray().size(), 41);

    const Result text = RunProgram(QStringList{"--run", "--compare"} + fitDefaults);
    EXPECT_EQ(text.status, 0);
    const QStringList lines = QString::fromUtf8(text.out).split(u'\n');
    ASSERT_GE(lines.size(), 12) << text.out.toStdString();
    EXPECT_EQ(lines[0], "Сравнение методов поиска экстремума");
    EXPECT_EQ(lines[4].split(u' ', Qt::SkipEmptyParts), QStringList({"Отсчётов", "20", "41"}));
    // The span of both, and the fit method's input held from t = 10 after its error.
    EXPECT_EQ(lines[8].split(u' ', Qt::SkipEmptyParts),
              QStringList({"Участок", "времени", "0", "…", "20", "0", "…", "20"}));
    EXPECT_EQ(lines[9].split(u' ', Qt::SkipEmptyParts),
              QStringList({"Вход", "удержан", "с", "t", "10", "—"}));
    EXPECT_EQ(lines[11],
              "по параболе (QR-разложение): Прогон прерван ошибкой: Floating point division by "
              "zero.");
    EXPECT_EQ(lines[12], "поисковым сигналом: Прогон дошёл до предела времени.");

    const Result csv =
        RunProgram(QStringList{"--run", "--compare", "--format", "csv"} + fitDefaults);
    EXPECT_EQ(csv.status, 0);
    const QList<QByteArray> rows = csv.out.split('\n');
    ASSERT_EQ(rows.size(), 1 + 20 + 41 + 1);
    EXPECT_EQ(rows[0], "method,t,x,estimate,q,x_opt\r");
    EXPECT_EQ(rows[1], "fit,0,0.8,0.5,1.75,1\r");
    EXPECT_EQ(rows[21], "perturbation,0,0.5,0.5,1.75,1\r");

    const struct {
        QStringList args;
        const char* line;
    } refused[] = {
        {{"--compare", "--format", "json"},
         "extremum: --messages, --format и --output идут с --run или --key\n"},
        {{"--run", "--compare", "--format", "pdf", "--overlays", "all"},
         "extremum: --overlays рисует на графиках метода по параболе, не --compare\n"},
        {{"--compare", "--sweep", "noise=0,0.1"}, "extremum: --compare и --sweep не идут вместе\n"},
    };
    for (const auto& r : refused) {
        const Result result = RunProgram(r.args);
        EXPECT_EQ(result.status, 2) << r.line;
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_EQ(result.err.toStdString(), r.line);
    }
}

TEST(RunCommand, ExitStatuses) {
    struct Case {
        QStringList args;
        int status;
        bool output;  // something on stdout
    };
    const Case cases[] = {
        {{"--run", "--time-limit", "4"}, 0, true},  // one pass, then the time limit
        {{"--run"}, 3, true},
        {{"--run", "--samples", "0"}, 2, false},
        {{"--run", "--nonsense"}, 2, false},
        {{"--run", "--format", "pdf", "--overlays", "parabolas,nonsense"}, 2, false},
        {{"--run", "--format", "csv", "--overlays", "all"}, 2, false},
        {{"--run", "--settings", "/nonexistent.json"}, 2, false},
        {{"--help"}, 0, true},
        {{"--version"}, 0, true},
    };
    for (const Case& c : cases) {
        const Result r = RunProgram(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_EQ(!r.out.isEmpty(), c.output) << c.args.join(u' ').toStdString();
        if (c.status == 2) {
            EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();  // one line
        }
    }
}

TEST(RunCommand, TextsFollowTheUsersSeparatorAndCsvQuotesThem) {
    const Result r =
        RunProgram({QStringLiteral("--run"), QStringLiteral("--format"), QStringLiteral("csv")},
                   {QStringLiteral("LC_ALL=de_DE.UTF-8")});
    EXPECT_EQ(r.status, 3);
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_GT(lines.size(), 2);
    // pass, t, x, q as numbers with '.', the cell texts with ',' and so quoted.
    EXPECT_EQ(lines[1].toStdString(), "1,0,0.8,1.75,\"1,75\",\"0,8\",\"0,64\"\r");
}

// ---- the program's standard output and signals, through posix_spawn ----------

// Where the program's standard output goes.
enum class Stdout { Pipe, DevFull, Closed };

// A program started with its standard output as asked, stderr on a pipe,
// SIGINT, SIGTERM and SIGPIPE at their default actions unless SIGPIPE is to
// be ignored, no display and the C locale.
struct Spawned {
    pid_t pid = -1;
    int out = -1;  // the read end when stdout is a pipe
    int err = -1;
};

// `args` are the arguments' bytes.
Spawned Spawn(const QList<QByteArray>& args, Stdout where, bool ignoreSigpipe = false) {
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    EXPECT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
    if (where == Stdout::Pipe) {
        EXPECT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    switch (where) {
        case Stdout::Pipe:
            posix_spawn_file_actions_adddup2(&files, outPipe[1], STDOUT_FILENO);
            break;
        case Stdout::DevFull:
            posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
            break;
        case Stdout::Closed:
            posix_spawn_file_actions_addclose(&files, STDOUT_FILENO);
            break;
    }
    posix_spawn_file_actions_adddup2(&files, errPipe[1], STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    if (!ignoreSigpipe) {
        sigaddset(&defaults, SIGPIPE);
    }
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // SIGPIPE is ignored in the child by ignoring it around the spawn: an
    // ignored signal stays ignored across exec.
    struct sigaction previous {};
    if (ignoreSigpipe) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous);
    }
    const QByteArray program = QFile::encodeName(Program());
    std::vector<QByteArray> argBytes{program};
    for (const QByteArray& a : args) {
        argBytes.push_back(a);
    }
    std::vector<char*> argv;
    for (QByteArray& a : argBytes) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes{"LC_ALL=C"};
    for (char** e = environ; *e != nullptr; ++e) {
        const QByteArray entry(*e);
        const QByteArray name = entry.left(entry.indexOf('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
            !name.startsWith("LC_") && name != "LANG" && name != "LANGUAGE") {
            envBytes.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (QByteArray& e : envBytes) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    Spawned s;
    EXPECT_EQ(posix_spawn(&s.pid, program.constData(), &files, &attr, argv.data(), envp.data()), 0);
    if (ignoreSigpipe) {
        sigaction(SIGPIPE, &previous, nullptr);
    }
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    close(errPipe[1]);
    s.err = errPipe[0];
    if (where == Stdout::Pipe) {
        close(outPipe[1]);
        s.out = outPipe[0];
    }
    return s;
}

// Everything left on `fd`, to its end; closes it.
std::string ReadToEnd(int fd) {
    std::string all;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        all.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return all;
}

// The program's stderr to its end and its wait status.
std::pair<std::string, int> Finish(Spawned& s) {
    const std::string err = ReadToEnd(s.err);
    int status = 0;
    EXPECT_EQ(waitpid(s.pid, &status, 0), s.pid);
    return {err, status};
}

Spawned Spawn(const QStringList& args, Stdout where, bool ignoreSigpipe = false) {
    QList<QByteArray> bytes;
    for (const QString& a : args) {
        bytes << a.toUtf8();
    }
    return Spawn(bytes, where, ignoreSigpipe);
}

// A standard output that takes no more bytes fails the run, the help and the
// version alike: one line with the system's reason on stderr, and status 1,
// whatever the run's own status would have been. The line is Russian, as the
// program is, unless --language en asks for English.
TEST(RunCommand, AFailureToWriteIsReported) {
    const std::string full = ": На устройстве не осталось свободного места\n";
    const std::string closed = ": Неправильный дескриптор файла\n";
    const std::string report = "extremum: не удаётся записать отчёт";
    struct Case {
        QStringList args;
        Stdout where;
        std::string err;
    };
    const Case cases[] = {
        {{"--run"}, Stdout::DevFull, report + full},
        {{"--run", "--time-limit", "4"}, Stdout::DevFull, report + full},
        {{"--run", "--format", "json"}, Stdout::DevFull, report + full},
        {{"--run", "--format", "csv"}, Stdout::Closed, report + closed},
        {{"--help"}, Stdout::DevFull, "extremum: не удаётся вывести справку" + full},
        {{"--version"}, Stdout::DevFull, "extremum: не удаётся вывести версию" + full},
        {{"--version"}, Stdout::Closed, "extremum: не удаётся вывести версию" + closed},
        {{"--run", "--language", "en"},
         Stdout::DevFull,
         std::string("extremum: cannot write the report: ") + std::strerror(ENOSPC) + "\n"},
        {{"--help", "--language", "en"},
         Stdout::Closed,
         std::string("extremum: cannot write the help: ") + std::strerror(EBADF) + "\n"},
    };
    for (const Case& c : cases) {
        Spawned s = Spawn(c.args, c.where);
        const auto [err, status] = Finish(s);
        ASSERT_TRUE(WIFEXITED(status)) << c.args.join(u' ').toStdString();
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.args.join(u' ').toStdString();
        EXPECT_EQ(err, c.err) << c.args.join(u' ').toStdString();
    }
}

// A reader that goes away fails the write with EPIPE, which is said in one
// line, with status 1, whether the program was started with SIGPIPE ignored
// or at its default action.
TEST(RunCommand, AReaderThatGoesAway) {
    const QStringList big = {"--run", "--samples", "10000", "--time-limit", "0"};
    for (const bool ignore : {true, false}) {
        Spawned s = Spawn(big, Stdout::Pipe, ignore);
        char first = 0;
        EXPECT_EQ(read(s.out, &first, 1), 1);  // the report has begun
        close(s.out);
        const auto [err, status] = Finish(s);
        ASSERT_TRUE(WIFEXITED(status)) << (ignore ? "ignored" : "default");
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(err, "extremum: не удаётся записать отчёт: Обрыв канала\n");
    }
}

// Whether `pid` sleeps in the system call `call` (a number of sys/syscall.h).
bool SleepsIn(pid_t pid, std::initializer_list<long> calls) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile syscall(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!stat.open(QIODevice::ReadOnly) || !syscall.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray state = stat.readAll();
    const QByteArray call = syscall.readAll();
    const qsizetype afterName = state.lastIndexOf(')');
    return afterName > 0 && state.mid(afterName + 2, 1) == "S" &&
           std::any_of(calls.begin(), calls.end(), [&](long c) {
               return call.startsWith(QByteArray::number(static_cast<qlonglong>(c)) + ' ');
           });
}

// Starts `args`, a run whose JSON fills the pipe long before its end (the run
// then waits in write() until the test reads), sends Ctrl+C (SIGINT) there and
// reads the report: the program must end by SIGINT with nothing on stderr.
void InterruptJsonRun(const QStringList& args, QJsonObject& report) {
    Spawned s = Spawn(args, Stdout::Pipe);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!SleepsIn(s.pid, {SYS_write, SYS_writev})) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(s.pid, SIGKILL);
            Finish(s);
            FAIL() << "the run never waited in write()";
        }
        ASSERT_EQ(waitpid(s.pid, nullptr, WNOHANG), 0) << "the run ended before the pipe was full";
        usleep(1000);  // between looks at the condition
    }
    ASSERT_EQ(kill(s.pid, SIGINT), 0);
    const std::string out = ReadToEnd(s.out);
    const auto [err, status] = Finish(s);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_EQ(err, "");
    QJsonParseError error{};
    report = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError)
        << out.substr(out.size() > 200 ? out.size() - 200 : 0);
}

// Ctrl+C (SIGINT) in the middle of a run stops it there, as the window's stop
// keys do: the report holds the run so far and says that it was stopped, and
// the program then ends by SIGINT, as Ctrl+C ends any other.
TEST(RunCommand, SigintStopsTheRunAndKeepsItsReport) {
    QJsonObject report;
    // 10,000 samples of JSON.
    ASSERT_NO_FATAL_FAILURE(InterruptJsonRun(
        {"--run", "--format", "json", "--samples", "10000", "--time-limit", "0"}, report));
    EXPECT_EQ(report.value(QStringLiteral("stopped")), QJsonValue(true));
    const QJsonArray passes = report.value(QStringLiteral("passes")).toArray();
    ASSERT_EQ(passes.size(), 1);
    const qsizetype samples =
        passes[0].toObject().value(QStringLiteral("samples")).toArray().size();
    EXPECT_GT(samples, 0);
    EXPECT_LT(samples, 10000);
}

// The same for the perturbation method: 100,000 samples of JSON.
TEST(RunCommand, SigintStopsAPerturbationRunAndKeepsItsReport) {
    QJsonObject report;
    ASSERT_NO_FATAL_FAILURE(InterruptJsonRun(
        {"--run", "--format", "json", "--method", "perturbation", "--time-limit", "49999"},
        report));
    EXPECT_EQ(report.value(QStringLiteral("stopped")), QJsonValue(true));
    EXPECT_TRUE(report.value(QStringLiteral("ending")).isNull());
    const qsizetype samples = report.value(QStringLiteral("samples")).toArray().size();
    EXPECT_GT(samples, 0);
    EXPECT_LT(samples, 100000);
}

// Whether `pid` sleeps in opening a file.
bool SleepsInOpen(pid_t pid) {
    return SleepsIn(pid, {SYS_openat, SYS_open});
}

// A FIFO that nobody writes keeps the program waiting to open it, as it keeps
// any reader; SIGTERM and SIGINT still end it then.
TEST(RunCommand, SignalsEndTheWaitForASettingsFifo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("settings.fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const int signal : {SIGTERM, SIGINT}) {
        Spawned s = Spawn({"--run", "--settings", fifo}, Stdout::Pipe);
        // Until it waits in open(); a program that ends instead fails the test.
        while (!SleepsInOpen(s.pid)) {
            ASSERT_EQ(waitpid(s.pid, nullptr, WNOHANG), 0) << "the program did not wait";
            usleep(1000);  // between looks at the condition
        }
        ASSERT_EQ(kill(s.pid, signal), 0);
        const auto [err, status] = Finish(s);
        EXPECT_EQ(ReadToEnd(s.out), "");
        ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(err, "");
    }
}

// A settings file whose name is not UTF-8 opens by the bytes given, and a
// missing one is named with the byte escaped.
TEST(RunCommand, ASettingsFileNameThatIsNotUtf8) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9.json";
    const int fd = open(name.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray json = R"({"samples": 3, "time-limit": 0})";
    EXPECT_EQ(write(fd, json.constData(), json.size()), json.size());
    close(fd);
    Spawned found =
        Spawn(QList<QByteArray>{"--run", "--format", "csv", "--settings", name}, Stdout::Pipe);
    const std::string out = ReadToEnd(found.out);
    const auto [foundErr, foundStatus] = Finish(found);
    unlink(name.constData());  // a name QTemporaryDir cannot remove
    EXPECT_EQ(foundErr, "");
    EXPECT_TRUE(WIFEXITED(foundStatus) && WEXITSTATUS(foundStatus) == 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << out;  // the header and 3 samples

    Spawned missing =
        Spawn(QList<QByteArray>{"--run", "--settings", "/nonexistent/caf\xe9.json"}, Stdout::Pipe);
    EXPECT_EQ(ReadToEnd(missing.out), "");
    const auto [err, status] = Finish(missing);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_EQ(err,
              "extremum: --settings: не удаётся прочитать '/nonexistent/caf\\xe9.json': Нет "
              "такого файла или каталога\n");
}

// The settings from a process substitution: the shell's FIFO or /dev/fd name.
TEST(RunCommand, SettingsFromAProcessSubstitution) {
    const Result r = ::RunProgram(
        QStringLiteral("bash"),
        {QStringLiteral("-c"),
         QStringLiteral(
             R"("$0" --run --format csv --settings <(echo '{"samples": 3, "time-limit": 0}'))"),
         Program()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count('\n'), 4) << r.out.toStdString();  // the header and 3 samples
}

// A protocol made by --run, as JSON and as the HTML page that carries it, is
// confirmed by --check under either decimal separator; the check code on the
// page is the one --check-code prints for the same settings.
TEST(CheckCommand, ConfirmsTheProtocolsOfARun) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList lab = {"--variant", "7", "--student", "Иванов И. И.", "--group", "ИУ5-31"};
    const QStringList russian = {"LC_ALL=ru_RU.UTF-8"};
    struct Case {
        const char* format;
        QStringList settings;
        QStringList env;
        const char* confirmed;
    };
    const Case cases[] = {
        {"json", lab, {}, "Протокол подтверждён: вариант 7, Иванов И. И., ИУ5-31, 2 прохода\n"},
        {"html", lab, russian,
         "Протокол подтверждён: вариант 7, Иванов И. И., ИУ5-31, 2 прохода\n"},
        {"json", {}, russian, "Протокол подтверждён: 2 прохода\n"},
        {"html",
         {"--variant", "12", "--probe", "0.7", "--samples", "12", "--time-limit", "40"},
         {},
         "Протокол подтверждён: вариант 12 (изменено после варианта: probe, time-limit, samples)"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("protocol.") + c.format);
        const Result run = RunProgram(
            QStringList{"--run", "--format", c.format, "--output", path} + c.settings, c.env);
        ASSERT_TRUE(run.status == 0 || run.status == 3) << run.err.toStdString();
        const Result check = RunProgram({"--check", path});
        EXPECT_EQ(check.status, 0)
            << c.format << ' ' << check.out.toStdString() << check.err.toStdString();
        EXPECT_TRUE(check.out.startsWith(c.confirmed)) << check.out.toStdString();
        EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();
        if (QLatin1String(c.format) != QLatin1String("html")) {
            continue;
        }
        QFile page(path);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        static const QRegularExpression codeLine(
            QStringLiteral("Код проверки:</b> ([0-9A-Z]{4}-[0-9A-Z]{4})"));
        static const QRegularExpression commandLine(
            QStringLiteral("Код печатает команда:</b> extremum ([^<]*)</p>"));
        const QRegularExpressionMatch code = codeLine.match(html);
        const QRegularExpressionMatch command = commandLine.match(html);
        ASSERT_TRUE(code.hasMatch() && command.hasMatch());
        // A number the page shows, edited while its data stays the run's, is caught.
        static const QRegularExpression sampleCell(QStringLiteral("<td>(-?\\d+[.,]\\d{3,})</td>"));
        const QRegularExpressionMatch shown = sampleCell.match(html);
        ASSERT_TRUE(shown.hasMatch());
        QString edited = html;
        edited.replace(
            shown.capturedStart(1), 1,
            shown.captured(1).startsWith(u'-') ? QStringLiteral("-9") : QStringLiteral("9"));
        const QString editedPath = dir.filePath(QStringLiteral("edited.html"));
        QFile editedFile(editedPath);
        ASSERT_TRUE(editedFile.open(QIODevice::WriteOnly));
        editedFile.write(edited.toUtf8());
        editedFile.close();
        const Result caught = RunProgram({"--check", editedPath});
        EXPECT_EQ(caught.status, 1) << caught.out.toStdString() << caught.err.toStdString();
        EXPECT_TRUE(
            caught.out.startsWith("Протокол не подтверждён: на странице: Настройки, строка "))
            << caught.out.toStdString();
        // The command as a shell takes it from the page's text.
        QString words = command.captured(1);
        words.replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const Result printed = RunProgram(QProcess::splitCommand(words));
        EXPECT_EQ(printed.status, 0) << printed.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(printed.out), code.captured(1) + u'\n')
            << command.captured(1).toStdString();
    }
    // In English, with the count's English form.
    const Result english =
        RunProgram({"--check", dir.filePath(QStringLiteral("protocol.json")), "--language", "en"});
    EXPECT_EQ(english.status, 0);
    EXPECT_EQ(english.out.toStdString(), "Protocol confirmed: 2 passes\n");
    // A plain run's HTML is no protocol: it carries no data and no code.
    const QString handout = dir.filePath(QStringLiteral("handout.html"));
    ASSERT_EQ(RunProgram({"--run", "--format", "html", "--output", handout}).status, 3);
    QFile page(handout);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_FALSE(html.contains("<script"));
    EXPECT_FALSE(html.contains("Код проверки"));
    const Result check = RunProgram({"--check", handout});
    EXPECT_EQ(check.status, 2);
    EXPECT_TRUE(check.err.contains("это отчёт, а не протокол")) << check.err.toStdString();
}

// Edited, broken and foreign files: one line each, the right status, never
// "подтверждён".
TEST(CheckCommand, RefusesEditedAndBrokenProtocols) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Result run =
        RunProgram({"--run", "--format", "json", "--variant", "7", "--student", "Петров П. П."});
    ASSERT_EQ(run.status, 3) << run.err.toStdString();
    const QByteArray json = run.out;
    struct Case {
        const char* what;
        QByteArray bytes;
        int status;
        const char* said;  // on standard output for status 1, on standard error for 2
    };
    // The first digit of the fifth sample's x as a number (not its cell's text).
    QByteArray oneDigit = json;
    {
        qsizetype at = -1;
        for (int found = 0; found < 5;) {
            at = oneDigit.indexOf("\"x\": ", at + 1);
            ASSERT_GE(at, 0);
            found += oneDigit[at + 5] != '"' ? 1 : 0;
        }
        at += oneDigit[at + 5] == '-' ? 6 : 5;
        char& digit = oneDigit[at];
        digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
    }
    QByteArray seven = json;
    seven.replace("\"variant\": 7", "\"variant\": 8");
    QByteArray statistic = json;
    statistic.replace("\"rss\": ", "\"rss\": 1");
    const Case cases[] = {
        {"one digit of one sample", oneDigit, 1, "Протокол не подтверждён: проход 1, строка 5, x"},
        {"one statistic", statistic, 1, "Протокол не подтверждён: проход 1, fit.stats.rss"},
        {"the variant", seven, 1, "настройки не те, что у варианта 8"},
        {"cut short", json.left(json.size() / 2), 2, "обрывается"},
        {"not a protocol", "{\"plant\": [1, 2, 3]}", 2, "это не протокол"},
        {"not JSON at all", "%PDF-1.4\n", 2, "это не протокол"},
        {"settings out of range", QByteArray(json).replace("\"probe\": 0.6", "\"probe\": 2e6"), 2,
         "--probe: число от -1000000 до 1000000"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("edited.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const Result check = RunProgram({"--check", path});
        EXPECT_EQ(check.status, c.status)
            << c.what << ": " << check.out.toStdString() << check.err.toStdString();
        const QByteArray& line = c.status == 1 ? check.out : check.err;
        EXPECT_TRUE(line.contains(c.said)) << c.what << ": " << line.toStdString();
        EXPECT_EQ(line.count('\n'), 1) << c.what;
        EXPECT_FALSE((check.out + check.err).contains("Протокол подтверждён")) << c.what;
    }
    // Larger than the largest protocol a run can make: refused by its size, unread.
    const QString huge = dir.filePath(QStringLiteral("huge.json"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize((kMaxProtocolMiB + 1) * 1024 * 1024));  // sparse
    }
    const Result tooLarge = RunProgram({"--check", huge});
    EXPECT_EQ(tooLarge.status, 2);
    EXPECT_TRUE(
        tooLarge.err.contains(QStringLiteral("больше %1 МиБ").arg(kMaxProtocolMiB).toUtf8()))
        << tooLarge.err.toStdString();
    const Result missing = RunProgram({"--check", dir.filePath(QStringLiteral("none.json"))});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains("не удаётся прочитать")) << missing.err.toStdString();
    const Result withSettings =
        RunProgram({"--check", dir.filePath(QStringLiteral("x.json")), "--probe", "1"});
    EXPECT_EQ(withSettings.status, 2);
    EXPECT_TRUE(withSettings.err.contains("--check берёт настройки из протокола"));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A class's folder checked against its roster in one command: the honest
// protocols confirmed, and each forged, copied, wrong-variant or missing one
// named on its own line with its file and student, then the summary.
TEST(CheckCommand, AClassFolderAgainstItsRoster) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    const auto make = [&](const char* name, const char* format, const char* student, int variant) {
        const Result run = RunProgram({"--run", "--format", format, "--output", path(name),
                                       "--variant", QString::number(variant), "--student",
                                       QString::fromUtf8(student), "--group", "ИУ5-31"});
        EXPECT_TRUE(run.status == 0 || run.status == 3) << run.err.toStdString();
    };
    make("a.json", "json", "Иванов", 7);
    make("b.html", "html", "Петрова", 8);
    make("c.json", "json", "Сидоров", 9);
    // Иванов's data under another name.
    WriteFile(path("d.json"), ReadFile(path("a.json")).replace("Иванов", "Кузнецов"));
    // Петрова's page with one shown number edited.
    QByteArray forged = ReadFile(path("b.html"));
    const qsizetype cell =
        forged.indexOf("<td>", forged.indexOf("<tbody>", forged.indexOf("<h3>")));
    forged[cell + 4] = forged[cell + 4] == '9' ? '8' : '9';
    WriteFile(path("e.html"), forged);
    ASSERT_EQ(mkfifo(path("fifo").toLocal8Bit().constData(), 0600), 0);
    WriteFile(path("roster.csv"),
              "Студент,Группа,Вариант\n\"Иванов\",ИУ5-31,7\nПетрова,ИУ5-31,8\nСидоров,ИУ5-31,10\n"
              "Кузнецов,ИУ5-31,11\nСмирнова,ИУ5-31,12\n");

    const QStringList files = {path("a.json"), path("b.html"), path("c.json"), path("d.json"),
                               path("e.html"), path("fifo"),   dir.path()};
    const Result sheet = RunProgram(QStringList{"--roster", path("roster.csv"), "--check"} + files);
    EXPECT_EQ(sheet.status, 1) << sheet.err.toStdString();
    const QStringList lines = QString::fromUtf8(sheet.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), files.size() + 2) << sheet.out.toStdString();  // Смирнова, the summary
    const QString said[] = {
        "a.json: Иванов, ИУ5-31, вариант 7: подтверждён (данные)",
        "b.html: Петрова, ИУ5-31, вариант 8: подтверждён (страница и данные)",
        "c.json: Сидоров, ИУ5-31, вариант 9: подтверждён (данные) — вариант не тот: по списку 10",
        "d.json: Кузнецов, ИУ5-31, вариант 7: подтверждён (данные) — вариант не тот: по списку "
        "11; те же данные, что в " +
            path("a.json") + " (Иванов, ИУ5-31)",
        "e.html: Петрова, ИУ5-31, вариант 8: Протокол не подтверждён: на странице: Проход 1, ",
        "fifo: не проверен: ",
        dir.path() + ": не проверен: ",
        "(нет файла): Смирнова, ИУ5-31, вариант 12 — нет протокола",
        "Итого: файлов 7, подтверждено 4, не подтверждено 1, не проверено 2, отмечено по списку 3",
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].contains(said[i])) << i << ": " << lines[i].toStdString();
    }
    // All honest: status 0; the same as a CSV sheet.
    const Result honest =
        RunProgram({"--check", path("a.json"), path("b.html"), "--format", "csv"});
    EXPECT_EQ(honest.status, 0) << honest.out.toStdString() << honest.err.toStdString();
    EXPECT_TRUE(honest.out.startsWith("file,student,group,variant,outcome,said\r\n"));
    EXPECT_EQ(honest.out.count("confirmed"), 2) << honest.out.toStdString();

    // A roster that is no class list: one line naming it, status 2.
    const std::pair<const char*, const char*> rosters[] = {
        {"Иванов;ИУ5-31\n", "строка 1: не три поля"},
        {"Иванов,ИУ5-31,0\n", "строка 1: вариант — целое число от 1 до 999"},
        {"Иванов,ИУ5-31,7\nИванов,ИУ5-31,8\n",
         "строка 2: студент Иванов, ИУ5-31 назван второй раз"},
    };
    for (const auto& [text, why] : rosters) {
        WriteFile(path("bad.csv"), text);
        const Result bad = RunProgram({"--check", path("a.json"), "--roster", path("bad.csv")});
        EXPECT_EQ(bad.status, 2) << text;
        EXPECT_TRUE(bad.err.contains(path("bad.csv").toUtf8()) && bad.err.contains(why))
            << bad.err.toStdString();
        EXPECT_EQ(bad.err.count('\n'), 1) << bad.err.toStdString();
        EXPECT_TRUE(bad.out.isEmpty());
    }
}

// The key's results are the runs of those variants: the plant and x* of each
// pass as `--run --variant N` reports them.
TEST(KeyCommand, ResultsAreTheRunsOfTheVariants) {
    const Result key = RunProgram({"--key", "1-3,30,999", "--format", "json"});
    ASSERT_EQ(key.status, 0) << key.err.toStdString();
    const QJsonArray variants = QJsonDocument::fromJson(key.out)["variants"].toArray();
    ASSERT_EQ(variants.size(), 5);
    const int numbers[] = {1, 2, 3, 30, 999};
    for (int i = 0; i < 5; ++i) {
        const QJsonObject row = variants[i].toObject();
        EXPECT_EQ(row["variant"].toInt(), numbers[i]);
        const Result run =
            RunProgram({"--run", "--format", "json", "--variant", QString::number(numbers[i])});
        const QJsonObject doc = QJsonDocument::fromJson(run.out).object();
        EXPECT_EQ(row["plant"], doc["settings"]["plant"]) << numbers[i];
        EXPECT_EQ(row["start_x"], doc["settings"]["start-x"]) << numbers[i];
        const QJsonArray passes = doc["passes"].toArray();
        const QJsonArray xStars = row["x_star"].toArray();
        ASSERT_EQ(xStars.size(), passes.size()) << numbers[i];
        for (qsizetype p = 0; p < passes.size(); ++p) {
            const QJsonValue edits = passes[p]["fit"]["edits"];
            if (edits.isArray()) {
                // The edit box's 15 digits of the key's x*.
                EXPECT_EQ(QString::number(xStars[p].toDouble(), 'g', 15), edits[3].toString())
                    << numbers[i];
            } else {
                EXPECT_TRUE(xStars[p].isNull()) << numbers[i];
            }
        }
        EXPECT_EQ(row["ending"], doc["ending"]) << numbers[i];
        // The true top is the plant's: u = A x^2 + B x + C at x_opt is u_opt, its slope zero.
        const QJsonArray plant = row["plant"].toArray();
        const double a = plant[0].toDouble(), b = plant[1].toDouble(), c = plant[2].toDouble();
        const double x = row["x_opt"].toDouble();
        EXPECT_EQ(2 * a * x + b, 0.0);
        EXPECT_EQ(a * x * x + b * x + c, row["u_opt"].toDouble());
    }
    // The other formats hold the same x* texts; a bad list is refused.
    const Result text = RunProgram({"--key", "30"});
    EXPECT_EQ(text.status, 0);
    EXPECT_TRUE(
        text.out.contains(QString::number(variants[3]["x_star"][0].toDouble(), 'g', 15).toUtf8()))
        << text.out.toStdString();
    const Result csv = RunProgram({"--key", "30", "--format", "csv"});
    EXPECT_TRUE(csv.out.startsWith(
        "variant,extremum,a,b,c,x_opt,u_opt,start_x,passes,x_star,ending\r\n30,"));
    for (const char* list : {"0-3", "1000", "5-3", "1,,2", "a", "1-2-3"}) {
        const Result bad = RunProgram({"--key", list});
        EXPECT_EQ(bad.status, 2) << list;
        EXPECT_TRUE(bad.err.contains("--key: варианты от 1 до 999")) << bad.err.toStdString();
    }
}

}  // namespace

// The README's drifting runs: the step rule, which moves x forward only,
// loses a top that drifts up and one that drifts down alike (x* lies behind
// the last x, the second pass stands still and ends in the division by zero);
// a negative threshold lets x go back, and the run reaches its time limit.
TEST(RunCommand, TheReadmesDriftingRuns) {
    struct Case {
        QStringList args;
        int status;
        int pass;  // whose tracking error is checked, from 1
        double error;
    };
    const Case cases[] = {
        {{QStringLiteral("--drift"), QStringLiteral("0.3")}, 3, 1, -0.501},
        {{QStringLiteral("--drift"), QStringLiteral("-0.3")}, 3, 1, 1.754},
        {{QStringLiteral("--drift"), QStringLiteral("-0.3"), QStringLiteral("--threshold"),
          QStringLiteral("-1000000")},
         0,
         2,
         1.681},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Result r = RunProgram(QStringList{QStringLiteral("--run"), QStringLiteral("--format"),
                                                QStringLiteral("json")} +
                                    c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        const QJsonArray passes =
            QJsonDocument::fromJson(r.out).object()[QStringLiteral("passes")].toArray();
        ASSERT_GE(passes.size(), c.pass);
        const QJsonValue error = passes[c.pass - 1]
                                     .toObject()[QStringLiteral("fit")]
                                     .toObject()[QStringLiteral("tracking_error")];
        ASSERT_TRUE(error.isDouble());
        EXPECT_NEAR(error.toDouble(), c.error, 0.0005);
        // The pass that could not be fitted has none.
        if (c.status == 3) {
            EXPECT_TRUE(passes.last()
                            .toObject()[QStringLiteral("fit")]
                            .toObject()[QStringLiteral("tracking_error")]
                            .isNull());
        }
    }
}
