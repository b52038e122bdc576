#include "core/fit/sweep.h"

#include <pthread.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

#include "core/errors.h"
#include "core/extended.h"
#include "core/fit/sample_table.h"
#include "core/fit/search_loss.h"
#include "core/fit/search_run.h"
#include "core/shown_text.h"

namespace {

// The context of the series' refusals in the catalogues.
struct Sweep {
    Q_DECLARE_TR_FUNCTIONS(Sweep)
};

// A number written in decimal: digits * 10^exponent, exactly.
__extension__ typedef __int128 Wide;  // exact for kMaxDigits decimal digits
struct Decimal {
    Wide digits = 0;
    int exponent = 0;
};

// No more digits than this in a FROM, TO or STEP, nor in FROM, TO and STEP
// brought to one exponent: the arithmetic stays exact in 128 bits.
constexpr int kMaxDigits = 36;

Wide TenTo(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

Wide Magnitude(Wide v) {
    return v < 0 ? -v : v;
}

// The whole of `text` as a decimal number in C's form: an optional sign,
// digits with an optional point and fraction (one side may be empty), an
// optional exponent. None for anything else or for more than kMaxDigits
// significant digits.
std::optional<Decimal> ReadDecimal(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    Decimal d;
    int significant = 0;
    bool digits = false;
    auto digit = [&](QChar c, bool fraction) {
        const int v = c.unicode() - u'0';
        digits = true;
        if (fraction) {
            --d.exponent;
        }
        if (d.digits == 0 && v == 0) {
            return true;
        }
        if (++significant > kMaxDigits) {
            return false;
        }
        d.digits = d.digits * 10 + v;
        return true;
    };
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        if (!digit(text[i++], false)) {
            return std::nullopt;
        }
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            if (!digit(text[i++], true)) {
                return std::nullopt;
            }
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        if (i == n) {
            return std::nullopt;
        }
        int e = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            e = std::min(e * 10 + (text[i++].unicode() - u'0'), 100000);
        }
        d.exponent += negativeExponent ? -e : e;
    }
    if (i != n) {
        return std::nullopt;
    }
    if (d.digits == 0) {
        d.exponent = 0;
    }
    while (d.digits != 0 && d.digits % 10 == 0) {
        d.digits /= 10;
        ++d.exponent;
    }
    if (negative) {
        d.digits = -d.digits;
    }
    return d;
}

// d's digits brought to the smaller exponent `to`; none when they grow past kMaxDigits.
std::optional<Wide> Aligned(const Decimal& d, int to) {
    const int shift = d.exponent - to;
    if (d.digits == 0) {
        return Wide{0};
    }
    // Checked before the product, which would overflow the wide type itself.
    if (shift > kMaxDigits || Magnitude(d.digits) >= TenTo(kMaxDigits + 1 - shift)) {
        return std::nullopt;
    }
    return d.digits * TenTo(shift);
}

// digits * 10^exponent as a plain decimal text in C's form: "0.3", "-12", "1500".
QString DecimalText(Wide digits, int exponent) {
    if (digits == 0) {
        return QStringLiteral("0");
    }
    QString magnitude;
    for (Wide m = Magnitude(digits); m != 0 || magnitude.isEmpty(); m /= 10) {
        magnitude.prepend(QChar(u'0' + static_cast<int>(m % 10)));
        if (m == 0) {
            break;
        }
    }
    while (exponent < 0 && magnitude.endsWith(u'0')) {
        magnitude.chop(1);
        ++exponent;
    }
    QString text;
    if (exponent > 30) {
        text = magnitude + u'e' + QString::number(exponent);
    } else if (exponent >= 0) {
        text = magnitude + QString(exponent, u'0');
    } else {
        const int point = -exponent;
        if (magnitude.size() <= point) {
            magnitude.prepend(QString(point - magnitude.size() + 1, u'0'));
        }
        text = magnitude.left(magnitude.size() - point) + u'.' + magnitude.right(point);
    }
    return digits < 0 ? u'-' + text : text;
}

// A number of the fit method's runs: a series runs the fit method.
bool Sweepable(const SettingRow& row) {
    if (row.use != SettingUse::Every && row.use != SettingUse::Fit) {
        return false;
    }
    switch (row.kind) {
        case SettingKind::Real:
        case SettingKind::ExtendedReal:
        case SettingKind::PositiveReal:
        case SettingKind::Whole:
            return true;
        case SettingKind::Plant:
        case SettingKind::Lag:
        case SettingKind::Switch:
        case SettingKind::Choice:
        case SettingKind::Text:
            break;
    }
    return false;
}

QString Refused(const QString& why) {
    return QStringLiteral("--sweep: ") + why;
}

QString TooMany(qsizetype runs) {
    return Refused(Sweep::tr("at most %1 runs, not %2").arg(kMaxSweepRuns).arg(runs));
}

// FROM:TO:STEP as the values' texts: empty and `texts` filled, or the refusal.
QString RangeTexts(const RunSettings& base, const QString& name, const QStringList& parts,
                   QStringList& texts) {
    for (int i = 0; i < 2; ++i) {
        RunSettings checked = base;
        const QString refused = ApplySetting(checked, name, parts[i]);
        if (!refused.isEmpty()) {
            return Refused(refused);
        }
    }
    const std::optional<Decimal> from = ReadDecimal(parts[0]);
    const std::optional<Decimal> to = ReadDecimal(parts[1]);
    const std::optional<Decimal> step = ReadDecimal(parts[2]);
    if (!step) {
        return Refused(Sweep::tr("STEP: a number, not '%1'").arg(ShownText(parts[2])));
    }
    if (!from || !to) {
        return Refused(Sweep::tr("FROM and TO: at most %1 significant digits each, not '%2'")
                           .arg(kMaxDigits)
                           .arg(ShownText(from ? parts[1] : parts[0])));
    }
    if (step->digits == 0) {
        return Refused(
            Sweep::tr("STEP: a number that is not zero, not '%1'").arg(ShownText(parts[2])));
    }
    const int exponent = std::min({from->exponent, to->exponent, step->exponent});
    const std::optional<Wide> first = Aligned(*from, exponent);
    const std::optional<Wide> last = Aligned(*to, exponent);
    const std::optional<Wide> stride = Aligned(*step, exponent);
    if (!first || !last || !stride) {
        // Too far apart for exact counting: far too many runs, or a refusal of the digits.
        const long double runs =
            std::fabs((parts[1].toDouble() - static_cast<long double>(parts[0].toDouble())) /
                      parts[2].toDouble());
        if (!(runs < kMaxSweepRuns)) {
            return Refused(Sweep::tr("at most %1 runs, not more").arg(kMaxSweepRuns));
        }
        return Refused(Sweep::tr("FROM, TO and STEP at most %1 digits apart in their places, "
                                 "not '%2'")
                           .arg(kMaxDigits)
                           .arg(ShownText(parts.join(u':'))));
    }
    const Wide span = *last - *first;
    if (span != 0 && ((span > 0) != (*stride > 0))) {
        return Refused(Sweep::tr("STEP: a number that leads from %1 to %2, not '%3'")
                           .arg(ShownText(parts[0]), ShownText(parts[1]), ShownText(parts[2])));
    }
    const Wide runs = span / *stride + 1;
    if (runs > kMaxSweepRuns) {
        // The count can be far beyond an int: it is said as "more than".
        return Refused(Sweep::tr("at most %1 runs, not more").arg(kMaxSweepRuns));
    }
    for (Wide k = 0; k < runs; ++k) {
        texts << DecimalText(*first + k * *stride, exponent);
    }
    return {};
}

}  // namespace

QStringList SweepableSettingNames() {
    QStringList names;
    for (const SettingRow& row : SettingsTable()) {
        if (Sweepable(row)) {
            names << QLatin1String(row.name);
        }
    }
    return names;
}

QString PlanSweep(const RunSettings& base, const QString& spec, SweepPlan& plan) {
    plan = SweepPlan{};
    const qsizetype equals = spec.indexOf(u'=');
    if (equals < 0) {
        return Refused(Sweep::tr("NAME=VALUES, the values a list a,b,c or FROM:TO:STEP, not '%1'")
                           .arg(ShownText(spec)));
    }
    const QString name = spec.left(equals);
    const QString values = spec.mid(equals + 1);
    const SettingRow* row = FindSetting(name);
    if (row == nullptr || !Sweepable(*row)) {
        return Refused(
            Sweep::tr("the name of a setting that is a number (%1), not '%2'")
                .arg(SweepableSettingNames().join(QStringLiteral(", ")), ShownText(name)));
    }
    QStringList texts;
    if (values.contains(u':')) {
        const QStringList parts = values.split(u':');
        if (parts.size() != 3) {
            return Refused(Sweep::tr("FROM:TO:STEP, not '%1'").arg(ShownText(values)));
        }
        const QString refused = RangeTexts(base, name, parts, texts);
        if (!refused.isEmpty()) {
            return refused;
        }
    } else {
        texts = values.split(u',');
        if (texts.size() > kMaxSweepRuns) {
            return TooMany(texts.size());
        }
    }
    for (const QString& text : texts) {
        RunSettings run = base;
        QString refused = ApplySetting(run, name, text);
        if (refused.isEmpty()) {
            refused = CheckRunSize(run);
        }
        if (!refused.isEmpty()) {
            plan = SweepPlan{};
            return Refused(refused);
        }
        plan.values.push_back(static_cast<double>(std::get<long double>(row->read(run))));
        plan.runs.push_back(run);
    }
    plan.name = name;
    plan.valueTexts = texts;
    return {};
}

namespace {

// The row of a finished run but its search loss, from the record's passes alone.
SweepRow RowOfPasses(const RunRecord& record, double value) {
    SweepRow row;
    row.value = value;
    row.passes = static_cast<int>(record.passes.size());
    if (record.error) {
        row.ending = ErrorBoxText(record.ending);
    }
    for (auto pass = record.passes.rbegin(); pass != record.passes.rend(); ++pass) {
        if (pass->fitted && pass->fit.model) {
            row.xStar = pass->fit.model->xStar;
            if (pass->fit.stats) {
                const FitStats& stats = *pass->fit.stats;
                row.xStarSe = stats.xStarSe;
                row.trackingError = stats.trackingError;
                row.reliable = stats.reliable;
            } else {
                row.reliable = false;
            }
            break;
        }
    }
    return row;
}

// A run's row gathered as the run goes: the search loss sample by sample, the
// rest from the passes at its end. The run need keep none of its samples.
class RowSink : public RunSink {
  public:
    RowSink(const RunSettings& settings, double value)
        : value_(value), loss_(settings.plant, settings.timePerSample) {}

    void SampleTaken(const Sample& sample) override { loss_.Add({sample.t, sample.x}); }
    void RunEnded(const RunRecord& record) override {
        row_ = RowOfPasses(record, value_);
        row_.searchLoss = loss_.Total();
    }
    const SweepRow& Row() const { return row_; }

  private:
    double value_;
    SearchLossSum loss_;
    SweepRow row_;
};

// The row of the run of `settings`, its texts in `format`, the run keeping no sample.
SweepRow RowOfRun(const RunSettings& settings, double value, const NumberFormat& format) {
    SampleTable table(settings.samplesPerPass, format);
    InitSampleTable(table);
    FillUnitColumn(table);
    RowSink sink(settings, value);
    RunSearch(settings, table, sink, KeptSamples::None);
    return sink.Row();
}

}  // namespace

SweepRow SweepRowOf(const RunRecord& record, double value) {
    SweepRow row = RowOfPasses(record, value);
    row.searchLoss = SearchLoss(record);
    return row;
}

std::optional<SweepFigure> SweepFigureByName(const QString& name) {
    for (size_t i = 0; i < std::size(kSweepFigureNames); ++i) {
        if (name == QLatin1String(kSweepFigureNames[i])) {
            return static_cast<SweepFigure>(i);
        }
    }
    return std::nullopt;
}

QString SweepFigureName(SweepFigure figure) {
    return QLatin1String(kSweepFigureNames[static_cast<size_t>(figure)]);
}

std::optional<double> SweepFigureOf(const SweepRow& row, SweepFigure figure) {
    switch (figure) {
        case SweepFigure::Passes:
            return row.passes;
        case SweepFigure::XStar:
            return row.xStar;
        case SweepFigure::XStarSe:
            return row.xStarSe;
        case SweepFigure::TrackingError:
            return row.trackingError;
        case SweepFigure::SearchLoss:
            return row.searchLoss;
    }
    return std::nullopt;
}

int SweepThreads(int threads, int runs) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const int wanted = threads > 0 ? threads : std::max(cores, 1);
    return std::max(1, std::min(wanted, runs));
}

namespace {

// A series' runs handed out to its workers: each takes the next run not yet
// taken, or one handed back by a worker that ran out of memory, which then
// stops so that the others have its memory. A worker with nothing to take
// waits while runs are going that may still be handed back. A run that fails
// with no other worker left, or with an error of another kind, fails the
// series; the workers stop at their next run.
class SweepWork {
  public:
    SweepWork(const SweepPlan& plan, const NumberFormat& format)
        : plan_(plan), format_(format), rows_(plan.runs.size()) {}

    // One worker's share: runs until none is left or the series has failed.
    void Work() {
        for (std::optional<size_t> i = Take(); i; i = Take()) {
            try {
                rows_[*i] = RowOfRun(plan_.runs[*i], plan_.values[*i], format_);
                Done(nullptr);
            } catch (const std::bad_alloc&) {
                if (HandBack(*i)) {
                    return;
                }
            } catch (...) {
                Done(std::current_exception());
            }
        }
        Leave();
    }

    // A worker that is to start; called before it starts.
    void Join() {
        const std::lock_guard<std::mutex> lock(lock_);
        ++workers_;
    }
    // A worker that could not start after all, or that has ended.
    void Leave() {
        const std::lock_guard<std::mutex> lock(lock_);
        --workers_;
    }

    std::vector<SweepRow> Rows() {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        return std::move(rows_);
    }

  private:
    std::optional<size_t> Take() {
        std::unique_lock<std::mutex> lock(lock_);
        for (;;) {
            if (failure_) {
                return std::nullopt;
            }
            std::optional<size_t> i;
            if (!handedBack_.empty()) {
                i = handedBack_.back();
                handedBack_.pop_back();
            } else if (next_ < plan_.runs.size()) {
                i = next_++;
            } else if (going_ == 0) {
                return std::nullopt;
            }
            if (i) {
                ++going_;
                return i;
            }
            changed_.wait(lock);
        }
    }

    // A run over, with the error that failed it or none.
    void Done(std::exception_ptr error) {
        {
            const std::lock_guard<std::mutex> lock(lock_);
            --going_;
            if (error && !failure_) {
                failure_ = std::move(error);
            }
        }
        changed_.notify_all();
    }

    // Whether the run `i`, out of memory, went back to the workers left, this
    // one leaving; false when this worker was the last, whose failure is the
    // series'.
    bool HandBack(size_t i) {
        bool handed = false;
        {
            const std::lock_guard<std::mutex> lock(lock_);
            --going_;
            if (workers_ > 1 && !failure_) {
                handedBack_.push_back(i);
                --workers_;
                handed = true;
            } else if (!failure_) {
                failure_ = std::make_exception_ptr(std::bad_alloc());
            }
        }
        changed_.notify_all();
        return handed;
    }

    const SweepPlan& plan_;
    const NumberFormat& format_;
    std::vector<SweepRow> rows_;
    std::mutex lock_;
    std::condition_variable changed_;  // a run over or handed back
    size_t next_ = 0;
    size_t going_ = 0;  // runs taken and not yet over
    std::vector<size_t> handedBack_;
    int workers_ = 1;  // the calling thread works too
    std::exception_ptr failure_;
};

// A worker's stack: a run needs little of it, and a series of many threads
// would otherwise reserve the system's default (8 MiB) for each.
constexpr size_t kWorkerStackBytes = 1024 * 1024;

void* SweepWorker(void* work) {
    static_cast<SweepWork*>(work)->Work();
    return nullptr;
}

// Starts up to `count` workers on `work`; returns those that started. The
// first that cannot start (no thread, no memory for its stack) ends the
// starting: the series goes on with those that did.
std::vector<pthread_t> StartWorkers(SweepWork& work, int count) {
    std::vector<pthread_t> started;
    started.reserve(static_cast<size_t>(std::max(count, 0)));
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return started;
    }
    pthread_attr_setstacksize(&attributes, kWorkerStackBytes);
    // The workers start with the ending signals blocked: the thread that
    // started the series takes them.
    sigset_t ending;
    sigset_t previous;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&ending, signal);
    }
    pthread_sigmask(SIG_BLOCK, &ending, &previous);
    for (int k = 0; k < count; ++k) {
        pthread_t thread{};
        work.Join();
        if (pthread_create(&thread, &attributes, SweepWorker, &work) != 0) {
            work.Leave();
            break;
        }
        started.push_back(thread);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace

std::vector<SweepRow> RunSweep(const SweepPlan& plan, const NumberFormat& format, int threads) {
    SweepWork work(plan, format);
    // The calling thread is one of the workers.
    const std::vector<pthread_t> started =
        StartWorkers(work, SweepThreads(threads, static_cast<int>(plan.runs.size())) - 1);
    work.Work();
    for (const pthread_t thread : started) {
        pthread_join(thread, nullptr);
    }
    return work.Rows();
}

SweepSpread SpreadOf(std::span<const SweepRow> rows) {
    SweepSpread spread;
    long double sum = 0.0L;
    long double seSum = 0.0L;
    int seRuns = 0;
    for (const SweepRow& row : rows) {
        if (row.xStar) {
            sum += *row.xStar;
            ++spread.runs;
            if (row.xStarSe) {
                seSum += *row.xStarSe;
                ++seRuns;
            }
        }
    }
    if (spread.runs == 0) {
        return spread;
    }
    const long double mean = sum / spread.runs;
    if (std::isfinite(mean)) {
        spread.meanXStar = static_cast<double>(mean);
    }
    if (seRuns > 0 && std::isfinite(seSum)) {
        spread.meanXStarSe = static_cast<double>(seSum / seRuns);
    }
    if (spread.runs >= 2 && spread.meanXStar) {
        long double squares = 0.0L;
        for (const SweepRow& row : rows) {
            if (row.xStar) {
                const long double d = *row.xStar - mean;
                squares += d * d;
            }
        }
        const long double sd = std::sqrt(squares / (spread.runs - 1));
        if (std::isfinite(sd)) {
            spread.sdXStar = static_cast<double>(sd);
        }
    }
    return spread;
}
