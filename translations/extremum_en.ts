<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutBox</name>
    <message>
        <source>Поиск экстремума</source>
        <translation>Extremum search</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Учебная программа по теории управления: поиск экстремума на модели объекта по параболе, подобранной методом наименьших квадратов.</source>
        <translation>A teaching program for control engineering: extremum search on a simulated plant by a parabola fitted by least squares.</translation>
    </message>
    <message>
        <source>Свободная программа под лицензией GNU GPL версии 3 или любой более поздней (GPL-3.0-or-later), без каких-либо гарантий. Текст лицензии: %1; авторские права и условия: %2.</source>
        <translation>Free software under the GNU GPL version 3 or any later version (GPL-3.0-or-later), with no warranty of any kind. The licence text: %1; copyright and terms: %2.</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>О Qt</source>
        <translation>About Qt</translation>
    </message>
    <message>
        <source>О программе…</source>
        <translation>About…</translation>
    </message>
</context>
<context>
    <name>ChartOverlays</name>
    <message>
        <source>Аппроксимирующая парабола</source>
        <translation>Fitted parabola</translation>
    </message>
    <message>
        <source>Статическая характеристика</source>
        <translation>Static characteristic</translation>
    </message>
    <message>
        <source>Остатки</source>
        <translation>Residuals</translation>
    </message>
    <message>
        <source>Статическая характеристика в конце последнего прохода</source>
        <translation>Static characteristic at the end of the last pass</translation>
    </message>
    <message>
        <source>Проходы:</source>
        <translation>Passes:</translation>
    </message>
    <message>
        <source>u(x) в конце последнего прохода</source>
        <translation>u(x) at the end of the last pass</translation>
    </message>
    <message>
        <source>невязки</source>
        <translation>residuals</translation>
    </message>
    <message>
        <source>Проход:</source>
        <translation>Pass:</translation>
    </message>
</context>
<context>
    <name>ClassSheet</name>
    <message>
        <source>не текст CSV в UTF-8</source>
        <translation>not CSV text in UTF-8</translation>
    </message>
    <message>
        <source>строка %1: не три поля (студент, группа, вариант)</source>
        <translation>line %1: not three fields (student, group, variant)</translation>
    </message>
    <message>
        <source>строка %1: вариант — целое число от 1 до %2, а не «%3»</source>
        <translation>line %1: the variant is a whole number from 1 to %2, not “%3”</translation>
    </message>
    <message>
        <source>строка %1: нет студента</source>
        <translation>line %1: no student</translation>
    </message>
    <message>
        <source>строка %1: студент %2 назван второй раз</source>
        <translation>line %1: student %2 named a second time</translation>
    </message>
    <message>
        <source>в списке нет ни одного студента</source>
        <translation>the list names no student</translation>
    </message>
    <message>
        <source>нет в списке</source>
        <translation>not on the list</translation>
    </message>
    <message>
        <source>вариант не тот: по списку %1</source>
        <translation>wrong variant: %1 by the list</translation>
    </message>
    <message>
        <source>те же данные, что в %1 (%2)</source>
        <translation>the same data as %1 (%2)</translation>
    </message>
    <message>
        <source>нет протокола</source>
        <translation>no protocol</translation>
    </message>
    <message>
        <source>подтверждён (%1)</source>
        <translation>confirmed (%1)</translation>
    </message>
    <message>
        <source>не проверен: %1</source>
        <translation>not checked: %1</translation>
    </message>
    <message>
        <source>вариант %1</source>
        <translation>variant %1</translation>
    </message>
    <message>
        <source>без варианта</source>
        <translation>no variant</translation>
    </message>
    <message>
        <source>(нет файла)</source>
        <translation>(no file)</translation>
    </message>
    <message>
        <source>Итого: файлов %1, подтверждено %2, не подтверждено %3, не проверено %4</source>
        <translation>In all: %1 files, %2 confirmed, %3 not confirmed, %4 not checked</translation>
    </message>
    <message>
        <source>, отмечено по списку %1</source>
        <translation>, %1 marked by the list</translation>
    </message>
    <message>
        <source>Проверка протоколов группы</source>
        <translation>The class&apos;s protocols checked</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>По списку</source>
        <translation>By the list</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Extremum search by least-squares quadratic fitting on a simulated plant.
Without --run the program opens its window; the settings apply to both.</source>
        <translation>Extremum search by least-squares quadratic fitting on a simulated plant.
Without --run the program opens its window; the settings apply to both.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Shows the program&apos;s version.</source>
        <translation>Shows the program&apos;s version.</translation>
    </message>
    <message>
        <source>Performs one run without a window and prints it.</source>
        <translation>Performs one run without a window and prints it.</translation>
    </message>
    <message>
        <source>With --run: the run as with the switch С сообщениями checked; the boxes&apos; texts are reported in order.</source>
        <translation>With --run: the run as with the switch With messages checked; the boxes&apos; texts are reported in order.</translation>
    </message>
    <message>
        <source>With --run: text (the default), csv, json, or a report to print: html or pdf.</source>
        <translation>With --run: text (the default), csv, json, or a report to print: html or pdf.</translation>
    </message>
    <message>
        <source>The language of the window, the help and the reports: ru (the default) or en.</source>
        <translation>The language of the window, the help and the reports: ru (the default) or en.</translation>
    </message>
    <message>
        <source>--settings: cannot read &apos;%1&apos;: %2</source>
        <translation>--settings: cannot read &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>--settings: %1</source>
        <translation>--settings: %1</translation>
    </message>
    <message>
        <source>--output: a file name, not &apos;&apos;</source>
        <translation>--output: a file name, not &apos;&apos;</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>format</source>
        <translation>format</translation>
    </message>
    <message>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>language</source>
        <translation>language</translation>
    </message>
    <message>
        <source>value</source>
        <translation>value</translation>
    </message>
    <message>
        <source>--settings: &apos;%1&apos; is larger than %2 MiB</source>
        <translation>--settings: &apos;%1&apos; is larger than %2 MiB</translation>
    </message>
    <message>
        <source>Reads settings from a JSON file of at most %1 MiB. Several files are applied in the order given, a later one winning; options on the command line win over every file.</source>
        <translation>Reads settings from a JSON file of at most %1 MiB. Several files are applied in the order given, a later one winning; options on the command line win over every file.</translation>
    </message>
    <message>
        <source>With --run: writes the report to the file instead of standard output; a file appears whole or not at all, unless it is another user&apos;s file that is then written in place, as a device or FIFO is written into, as the shell&apos;s &gt; does.</source>
        <translation>With --run: writes the report to the file instead of standard output; a file appears whole or not at all, unless it is another user&apos;s file that is then written in place, as a device or FIFO is written into, as the shell&apos;s &gt; does.</translation>
    </message>
    <message>
        <source>an arithmetic fault ended the run, as it always ends the default run; the report is complete up to the fault</source>
        <translation>an arithmetic fault ended the run, as it always ends the default run; the report is complete up to the fault</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Exit status:</translation>
    </message>
    <message>
        <source>--format: %1, not &apos;%2&apos;</source>
        <translation>--format: %1, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--scale: a whole number from %1 to %2, not &apos;%3&apos;</source>
        <translation>--scale: a whole number from %1 to %2, not &apos;%3&apos;</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>percent</translation>
    </message>
    <message>
        <source>The window&apos;s size at start, in per cent: %1 (the default) to %2, taken to its nearest step of %3; Ctrl+=, Ctrl+- and Ctrl+0 change it in the window.</source>
        <translation>The window&apos;s size at start, in per cent: %1 (the default) to %2, taken to its nearest step of %3; Ctrl+=, Ctrl+- and Ctrl+0 change it in the window.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> and </translation>
    </message>
    <message>
        <source>--sweep-plot: %1, not &apos;%2&apos;</source>
        <translation>--sweep-plot: %1, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--threads: a whole number from 1 to %1, not &apos;%2&apos;</source>
        <translation>--threads: a whole number from 1 to %1, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--sweep-plot and --threads go with --sweep</source>
        <translation>--sweep-plot and --threads go with --sweep</translation>
    </message>
    <message>
        <source>setting=values</source>
        <translation>setting=values</translation>
    </message>
    <message>
        <source>Runs the settings once for each value of one setting that is a number, without a window (--run goes without saying), and writes one row per run: the value, the passes, the ending, the last x* with its standard error, its tracking error and the search loss. The values are a list, 0.1,0.2,0.5, or FROM:TO:STEP, 0.1:1:0.1; at most %1 runs. A run that ends in an error is a row with its ending; the exit status is 0 once every row is written.</source>
        <translation>Runs the settings once for each value of one setting that is a number, without a window (--run goes without saying), and writes one row per run: the value, the passes, the ending, the last x* with its standard error, its tracking error and the search loss. The values are a list, 0.1,0.2,0.5, or FROM:TO:STEP, 0.1:1:0.1; at most %1 runs. A run that ends in an error is a row with its ending; the exit status is 0 once every row is written.</translation>
    </message>
    <message>
        <source>figure</source>
        <translation>figure</translation>
    </message>
    <message>
        <source>With --sweep and --format html or pdf: the figure plotted against the value: %1; x_star by default.</source>
        <translation>With --sweep and --format html or pdf: the figure plotted against the value: %1; x_star by default.</translation>
    </message>
    <message>
        <source>number</source>
        <translation>number</translation>
    </message>
    <message>
        <source>--overlays: %1, separated by commas, not &apos;%2&apos;</source>
        <translation>--overlays: %1, separated by commas, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--overlays goes with --run --format html or pdf</source>
        <translation>--overlays goes with --run --format html or pdf</translation>
    </message>
    <message>
        <source>list</source>
        <translation>list</translation>
    </message>
    <message>
        <source>With --run --format html or pdf: what the charts show besides the samples, as their menus in the window switch on; names separated by commas: %1. A run without a window has no previous run to show.</source>
        <translation>With --run --format html or pdf: what the charts show besides the samples, as their menus in the window switch on; names separated by commas: %1. A run without a window has no previous run to show.</translation>
    </message>
    <message>
        <source>With --sweep: the number of runs made at once, 1 to %1; as many as the machine has cores by default. The rows are the same for any number.</source>
        <translation>With --sweep: the number of runs made at once, 1 to %1; as many as the machine has cores by default. The rows are the same for any number.</translation>
    </message>
    <message>
        <source>--sweep runs the fit method, not --method perturbation</source>
        <translation>--sweep runs the fit method, not --method perturbation</translation>
    </message>
    <message>
        <source>--compare: cannot read the comparison&apos;s settings &apos;%1&apos;: %2</source>
        <translation>--compare: cannot read the comparison&apos;s settings &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>--compare: %1</source>
        <translation>--compare: %1</translation>
    </message>
    <message>
        <source>--compare and --sweep do not go together</source>
        <translation>--compare and --sweep do not go together</translation>
    </message>
    <message>
        <source>--overlays draws on the fit method&apos;s charts, not --method perturbation</source>
        <translation>--overlays draws on the fit method&apos;s charts, not --method perturbation</translation>
    </message>
    <message>
        <source>--overlays draws on the fit method&apos;s charts, not --compare</source>
        <translation>--overlays draws on the fit method&apos;s charts, not --compare</translation>
    </message>
    <message>
        <source>With --run: both methods on the same plant, noise and time span, the fit method&apos;s passes and the perturbation method&apos;s search signal, and their figures: settle time, RMS tracking error over the last half, search loss. Text, csv, json, html or pdf; the comparison&apos;s own settings come first, and every other setting given changes them. The exit status is 0 once the report is written, however each method ended. Without --run: the comparison&apos;s window on those settings.</source>
        <translation>With --run: both methods on the same plant, noise and time span, the fit method&apos;s passes and the perturbation method&apos;s search signal, and their figures: settle time, RMS tracking error over the last half, search loss. Text, csv, json, html or pdf; the comparison&apos;s own settings come first, and every other setting given changes them. The exit status is 0 once the report is written, however each method ended. Without --run: the comparison&apos;s window on those settings.</translation>
    </message>
    <message>
        <source>the run reached its time limit; the window was closed; the help or the version was shown; --check confirmed the protocol</source>
        <translation>the run reached its time limit; the window was closed; the help or the version was shown; --check confirmed the protocol</translation>
    </message>
    <message>
        <source>anything else went wrong, for example the report could not be written, one line on standard error says why; or --check found a value that differs from the run&apos;s, named on standard output</source>
        <translation>anything else went wrong, for example the report could not be written, one line on standard error says why; or --check found a value that differs from the run&apos;s, named on standard output</translation>
    </message>
    <message>
        <source>a bad option or value, or a --check file that is no protocol or names settings out of range; one line on standard error names the option and the values it takes</source>
        <translation>a bad option or value, or a --check file that is no protocol or names settings out of range; one line on standard error names the option and the values it takes</translation>
    </message>
    <message>
        <source>--check: a file name, not &apos;&apos;</source>
        <translation>--check: a file name, not &apos;&apos;</translation>
    </message>
    <message>
        <source>--check-code prints the code of one run: not with --%1</source>
        <translation>--check-code prints the code of one run: not with --%1</translation>
    </message>
    <message>
        <source>--check-code runs the fit method, not --method perturbation</source>
        <translation>--check-code runs the fit method, not --method perturbation</translation>
    </message>
    <message>
        <source>--key does not go with --%1</source>
        <translation>--key does not go with --%1</translation>
    </message>
    <message>
        <source>--key runs the fit method, not --method perturbation</source>
        <translation>--key runs the fit method, not --method perturbation</translation>
    </message>
    <message>
        <source>--messages, --format and --output go with --run or --key</source>
        <translation>--messages, --format and --output go with --run or --key</translation>
    </message>
    <message>
        <source>--key: variants from %1 to %2 as a list of numbers and ranges separated by commas, 1-30 or 1,4,7, not &apos;%3&apos;</source>
        <translation>--key: variants from %1 to %2 as a list of numbers and ranges separated by commas, 1-30 or 1,4,7, not &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Performs the run of the settings without a window and prints its check code, as a protocol prints it at its end.</source>
        <translation>Performs the run of the settings without a window and prints its check code, as a protocol prints it at its end.</translation>
    </message>
    <message>
        <source>The teacher&apos;s key: for each variant of the list (1-30, 1,4,7 or both, %1 to %2) the plant, the true top and the results of the run, in the --format asked for; with --output as for --run.</source>
        <translation>The teacher&apos;s key: for each variant of the list (1-30, 1,4,7 or both, %1 to %2) the plant, the true top and the results of the run, in the --format asked for; with --output as for --run.</translation>
    </message>
    <message>
        <source>--check takes the settings from the protocol: no other option but --language, --roster and --format goes with it</source>
        <translation>--check takes the settings from the protocol: no other option but --language, --roster and --format goes with it</translation>
    </message>
    <message>
        <source>--check writes its class sheet as text, csv, html or pdf, not json</source>
        <translation>--check writes its class sheet as text, csv, html or pdf, not json</translation>
    </message>
    <message>
        <source>--roster: a file name, not &apos;&apos;</source>
        <translation>--roster: a file name, not &apos;&apos;</translation>
    </message>
    <message>
        <source>--roster goes with --check</source>
        <translation>--roster goes with --check</translation>
    </message>
    <message>
        <source>Checks protocols, the JSON of a run, the HTML page or the PDF of a protocol: runs its settings again and compares every number and word it shows. One file: prints that the protocol is confirmed (exit status 0), or the first value that differs (exit status 1); a file that is not a protocol, is cut short, is larger than %1 MiB or names settings out of range is refused in one line (exit status 2). Several files (every argument after the options too, as a shell&apos;s glob gives them), --roster or --format csv, html or pdf: one line per file, then the summary; exit status 0 only when every file is confirmed.</source>
        <translation>Checks protocols, the JSON of a run, the HTML page or the PDF of a protocol: runs its settings again and compares every number and word it shows. One file: prints that the protocol is confirmed (exit status 0), or the first value that differs (exit status 1); a file that is not a protocol, is cut short, is larger than %1 MiB or names settings out of range is refused in one line (exit status 2). Several files (every argument after the options too, as a shell&apos;s glob gives them), --roster or --format csv, html or pdf: one line per file, then the summary; exit status 0 only when every file is confirmed.</translation>
    </message>
    <message>
        <source>With --check: the class list, CSV with the student, the group and the variant on each line; the class sheet marks a protocol of another variant than its student&apos;s, a student without a protocol, and protocols with the same data under different names.</source>
        <translation>With --check: the class list, CSV with the student, the group and the variant on each line; the class sheet marks a protocol of another variant than its student&apos;s, a student without a protocol, and protocols with the same data under different names.</translation>
    </message>
</context>
<context>
    <name>ComparisonCharts</name>
    <message>
        <source>x(t) и x_opt(t)</source>
        <translation>x(t) and x_opt(t)</translation>
    </message>
    <message>
        <source>q(t)</source>
        <translation>q(t)</translation>
    </message>
    <message>
        <source>Ошибка слежения</source>
        <translation>Tracking error</translation>
    </message>
    <message>
        <source>%1: x</source>
        <translation>%1: x</translation>
    </message>
    <message>
        <source>%1: x̂</source>
        <translation>%1: x̂</translation>
    </message>
    <message>
        <source>%1: x с пробным сигналом</source>
        <translation>%1: x with the search signal</translation>
    </message>
</context>
<context>
    <name>ComparisonWindow</name>
    <message>
        <source>Сравнение методов</source>
        <translation>Comparison of the methods</translation>
    </message>
    <message>
        <source>ПУСК</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Параметры…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Сохранить отчёт…</source>
        <translation>Save report…</translation>
    </message>
    <message>
        <source>Сохранять пока нечего: нажмите ПУСК</source>
        <translation>Nothing to save yet: press START</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>Сравнение не открыто: идёт сравнение. Дождитесь его конца или остановите его (Ctrl+.), затем откройте снова.</source>
        <translation>The comparison was not opened: a comparison is going. Wait for its end or stop it (Ctrl+.), then open it again.</translation>
    </message>
    <message>
        <source>Следующий график</source>
        <translation>Next chart</translation>
    </message>
    <message>
        <source>Предыдущий график</source>
        <translation>Previous chart</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>%1: no display to show the window on: %2. To run without a screen, start it with -platform offscreen.</source>
        <translation>%1: no display to show the window on: %2. To run without a screen, start it with -platform offscreen.</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Floating point division by zero</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>Floating point underflow</source>
        <translation>Floating point underflow</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
</context>
<context>
    <name>ExercisesMenu</name>
    <message>
        <source>Упражнения</source>
        <translation>Exercises</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&lt;p&gt;Страницы справки не найдены: программа установлена не полностью.&lt;/p&gt;</source>
        <translation>&lt;p&gt;The help pages are missing: the program is not installed completely.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>файл вне папки справки</source>
        <translation>a file outside the help&apos;s folder</translation>
    </message>
    <message>
        <source>это папка, а не страница</source>
        <translation>a folder, not a page</translation>
    </message>
    <message>
        <source>это не обычный файл, а устройство, FIFO или сокет</source>
        <translation>not a regular file but a device, a FIFO or a socket</translation>
    </message>
    <message>
        <source>это не страница справки</source>
        <translation>not a page of the help</translation>
    </message>
    <message>
        <source>Ссылка не открыта: %1 — %2.</source>
        <translation>The link was not followed: %1 — %2.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Папка справки (help) искалась здесь:&lt;/p&gt;</source>
        <translation>&lt;p&gt;The help’s folder (help) was looked for here:&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>KeyTexts</name>
    <message>
        <source>Поиск экстремума: ключ к вариантам</source>
        <translation>Extremum search: the key to the variants</translation>
    </message>
    <message>
        <source>максимум</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>минимум</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>предел времени</source>
        <translation>time limit</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Экстремум</source>
        <translation>Extremum</translation>
    </message>
    <message>
        <source>Начальное x</source>
        <translation>Start x</translation>
    </message>
    <message>
        <source>X* по проходам</source>
        <translation>X* by pass</translation>
    </message>
    <message>
        <source>Завершение</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>Варианты</source>
        <translation>Variants</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>cannot load the window module %1: %2</source>
        <translation>cannot load the window module %1: %2</translation>
    </message>
    <message>
        <source>cannot write the help: %1</source>
        <translation>cannot write the help: %1</translation>
    </message>
    <message>
        <source>cannot write the version: %1</source>
        <translation>cannot write the version: %1</translation>
    </message>
    <message>
        <source>cannot write the report: %1</source>
        <translation>cannot write the report: %1</translation>
    </message>
    <message>
        <source>cannot make the report: %1</source>
        <translation>cannot make the report: %1</translation>
    </message>
    <message>
        <source>the window module %1 was not found; looked for %2</source>
        <translation>the window module %1 was not found; looked for %2</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>cannot read &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is larger than %2 MiB</source>
        <translation>&apos;%1&apos; is larger than %2 MiB</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>the system refused: %1</source>
        <translation>the system refused: %1</translation>
    </message>
    <message>
        <source>an unknown error</source>
        <translation>an unknown error</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a protocol</source>
        <translation>&apos;%1&apos; is a folder, not a protocol</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a device or a FIFO, not a protocol</source>
        <translation>&apos;%1&apos; is a device or a FIFO, not a protocol</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a regular file</source>
        <translation>&apos;%1&apos; is not a regular file</translation>
    </message>
    <message>
        <source>the request failed: %1</source>
        <translation>the request failed: %1</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MethodDocumentTexts</name>
    <message>
        <source>Отсчёты метода «%1»</source>
        <translation>Samples of the method «%1»</translation>
    </message>
    <message>
        <source>Метод «%1»:</source>
        <translation>Method «%1»:</translation>
    </message>
    <message>
        <source>Показатели методов</source>
        <translation>The methods&apos; figures</translation>
    </message>
    <message>
        <source>Показатель</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>Окончание</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>остановлен</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>предел времени</source>
        <translation>time limit</translation>
    </message>
    <message>
        <source>последний отсчёт при t = %1</source>
        <translation>last sample at t = %1</translation>
    </message>
    <message>
        <source>x*</source>
        <translation>x*</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>nothing was read for %1 s: the reader has stopped</source>
        <translation>nothing was read for %1 s: the reader has stopped</translation>
    </message>
</context>
<context>
    <name>PacedRun</name>
    <message>
        <source>Остановить прогон</source>
        <translation>Stop the run</translation>
    </message>
    <message>
        <source>Esc во время ожидания (темп показа, пауза после прохода); Ctrl+. или Ctrl+Break в любой момент прогона, и в окне сообщения тоже</source>
        <translation>Esc during a wait (the pace of the display, the pause after a pass); Ctrl+. or Ctrl+Break at any moment of a run, in a message box as well</translation>
    </message>
    <message>
        <source>Прогон начнётся сам, когда закончится прогон в окне «%1».</source>
        <translation>The run will start by itself when the run in the window “%1” has ended.</translation>
    </message>
</context>
<context>
    <name>PassReview</name>
    <message>
        <source>Предыдущий проход</source>
        <translation>Previous pass</translation>
    </message>
    <message>
        <source>Следующий проход</source>
        <translation>Next pass</translation>
    </message>
</context>
<context>
    <name>PerturbationCharts</name>
    <message>
        <source>x, x̂ и x_opt по времени t</source>
        <translation>x, x̂ and x_opt against time t</translation>
    </message>
    <message>
        <source>q по времени t</source>
        <translation>q against time t</translation>
    </message>
    <message>
        <source>η (после ФВЧ) и ξ (после демодуляции) по времени t</source>
        <translation>η (after the high-pass filter) and ξ (after demodulation) against time t</translation>
    </message>
</context>
<context>
    <name>PreviousRunOverlay</name>
    <message>
        <source>Предыдущий прогон</source>
        <translation>Previous run</translation>
    </message>
    <message>
        <source>предыдущий прогон</source>
        <translation>previous run</translation>
    </message>
</context>
<context>
    <name>ProtocolCheck</name>
    <message>
        <source>настройки</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>проход %1</source>
        <translation>pass %1</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>окно %1</source>
        <translation>box %1</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message numerus="yes">
        <source>%n проход(ов)</source>
        <translation>
            <numerusform>%n pass</numerusform>
            <numerusform>%n passes</numerusform>
        </translation>
    </message>
    <message>
        <source>Код проверки:</source>
        <translation>Check code:</translation>
    </message>
    <message>
        <source>Код печатает команда:</source>
        <translation>The command that prints the code:</translation>
    </message>
    <message>
        <source>страница не несёт данных протокола: это отчёт, а не протокол (без варианта, студента и группы)</source>
        <translation>the page carries no protocol&apos;s data: it is a report, not a protocol (no variant, student or group)</translation>
    </message>
    <message>
        <source>это не протокол: ни JSON прогона, ни страница HTML протокола</source>
        <translation>not a protocol: neither a run&apos;s JSON nor a protocol&apos;s HTML page</translation>
    </message>
    <message>
        <source>протокол обрывается: его данные не дописаны до конца</source>
        <translation>the protocol is cut short: its data does not reach its end</translation>
    </message>
    <message>
        <source>это не протокол: данные не читаются как JSON (%1, символ %2)</source>
        <translation>not a protocol: the data does not read as JSON (%1, at character %2)</translation>
    </message>
    <message>
        <source>это не протокол: нет настроек и проходов прогона</source>
        <translation>not a protocol: it holds no settings and passes of a run</translation>
    </message>
    <message>
        <source>протокол прогона, остановленного до срока, не проверяется: его не повторить</source>
        <translation>the protocol of a run stopped before its time limit cannot be checked: it cannot be repeated</translation>
    </message>
    <message>
        <source>настройки протокола: %1</source>
        <translation>the protocol&apos;s settings: %1</translation>
    </message>
    <message>
        <source>Протокол не подтверждён: настройки не те, что у варианта %1: изменено после варианта в протоколе %2, при проверке %3</source>
        <translation>Protocol not confirmed: the settings are not those of variant %1: changed after the variant in the protocol %2, in the check %3</translation>
    </message>
    <message>
        <source>Протокол не подтверждён: %1: в протоколе %2, при проверке %3</source>
        <translation>Protocol not confirmed: %1: the protocol has %2, the check %3</translation>
    </message>
    <message>
        <source>Протокол не подтверждён: строка %1 данных: в протоколе %2, а программа пишет это число как %3</source>
        <translation>Protocol not confirmed: line %1 of the data: the protocol has %2, and the program writes that number as %3</translation>
    </message>
    <message>
        <source>(протокол сделан версией %1 программы, это версия %2)</source>
        <translation>(the protocol was made by version %1 of the program, this is version %2)</translation>
    </message>
    <message>
        <source>вариант %1</source>
        <translation>variant %1</translation>
    </message>
    <message>
        <source>вариант %1 (изменено после варианта: %2)</source>
        <translation>variant %1 (changed after the variant: %2)</translation>
    </message>
    <message>
        <source>Протокол подтверждён</source>
        <translation>Protocol confirmed</translation>
    </message>
    <message>
        <source>комментарий «%1»</source>
        <translation>a comment “%1”</translation>
    </message>
    <message>
        <source>скрипт</source>
        <translation>a script</translation>
    </message>
    <message>
        <source>элемент &lt;%1&gt;</source>
        <translation>an element &lt;%1&gt;</translation>
    </message>
    <message>
        <source>второй элемент данных</source>
        <translation>a second data element</translation>
    </message>
    <message>
        <source>комментарий</source>
        <translation>a comment</translation>
    </message>
    <message>
        <source>абзац %1</source>
        <translation>paragraph %1</translation>
    </message>
    <message>
        <source>рисунок %1</source>
        <translation>picture %1</translation>
    </message>
    <message>
        <source>заголовок таблицы</source>
        <translation>the table&apos;s header</translation>
    </message>
    <message>
        <source>столбец %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>начало страницы</source>
        <translation>the page&apos;s beginning</translation>
    </message>
    <message>
        <source>без подписи</source>
        <translation>without a caption</translation>
    </message>
    <message>
        <source>добавлено: %1</source>
        <translation>added: %1</translation>
    </message>
    <message>
        <source>заголовок страницы</source>
        <translation>the page&apos;s head</translation>
    </message>
    <message>
        <source>Протокол не подтверждён: %1</source>
        <translation>Protocol not confirmed: %1</translation>
    </message>
    <message>
        <source>на странице: %1: в протоколе %2, при проверке %3</source>
        <translation>on the page: %1: the protocol has %2, the check %3</translation>
    </message>
    <message>
        <source>рисунок %1 «%2» нарисован не по данным этого прогона</source>
        <translation>picture %1 “%2” is not drawn from this run&apos;s data</translation>
    </message>
    <message>
        <source>заголовок «%1»</source>
        <translation>heading “%1”</translation>
    </message>
    <message>
        <source>абзац «%1»</source>
        <translation>paragraph “%1”</translation>
    </message>
    <message>
        <source>подпись рисунка «%1»</source>
        <translation>the caption of picture “%1”</translation>
    </message>
    <message>
        <source>на бумаге после конца протокола: в протоколе «%1», при проверке нет</source>
        <translation>on the paper after the protocol&apos;s end: the protocol has “%1”, the check nothing</translation>
    </message>
    <message>
        <source>на бумаге: %1: в протоколе «%2», при проверке «%3»</source>
        <translation>on the paper: %1: the protocol has “%2”, the check “%3”</translation>
    </message>
    <message>
        <source>это не протокол: PDF не читается (%1)</source>
        <translation>not a protocol: the PDF does not read (%1)</translation>
    </message>
    <message>
        <source>PDF не несёт данных протокола: это отчёт, а не протокол (без варианта, студента и группы)</source>
        <translation>the PDF carries no protocol&apos;s data: it is a report, not a protocol (no variant, student or group)</translation>
    </message>
    <message>
        <source>на странице есть то, чего программа не пишет: %1</source>
        <translation>the page holds what the program never writes: %1</translation>
    </message>
    <message>
        <source>в данных ключ «%1» записан дважды (символ %2)</source>
        <translation>the data names the key “%1” twice (at character %2)</translation>
    </message>
    <message>
        <source>страница и данные</source>
        <translation>page and data</translation>
    </message>
    <message>
        <source>бумага и данные</source>
        <translation>paper and data</translation>
    </message>
    <message>
        <source>данные</source>
        <translation>data</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
</context>
<context>
    <name>RunStatus</name>
    <message>
        <source>Состояние прогона в окне</source>
        <translation>Run state in the window</translation>
    </message>
    <message>
        <source>проход %1 из %2</source>
        <translation>pass %1 of %2</translation>
    </message>
    <message>
        <source>прогон прерван: %1</source>
        <translation>run aborted: %1</translation>
    </message>
    <message>
        <source>прогон остановлен</source>
        <translation>run stopped</translation>
    </message>
    <message>
        <source>прогон завершён: предел времени</source>
        <translation>run finished: time limit</translation>
    </message>
</context>
<context>
    <name>RunTexts</name>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>q</source>
        <translation>q</translation>
    </message>
    <message>
        <source>f1 (1)</source>
        <translation>f1 (1)</translation>
    </message>
    <message>
        <source>f2 (x)</source>
        <translation>f2 (x)</translation>
    </message>
    <message>
        <source>f3 (x*x)</source>
        <translation>f3 (x*x)</translation>
    </message>
    <message>
        <source>Q0</source>
        <translation>Q0</translation>
    </message>
    <message>
        <source>Q1</source>
        <translation>Q1</translation>
    </message>
    <message>
        <source>Q2</source>
        <translation>Q2</translation>
    </message>
    <message>
        <source>X*</source>
        <translation>X*</translation>
    </message>
    <message>
        <source>это хорошо</source>
        <translation>this is good</translation>
    </message>
    <message>
        <source>это плохо</source>
        <translation>this is bad</translation>
    </message>
    <message>
        <source>DETERM Matr_M:</source>
        <translation>DETERM Matr_M:</translation>
    </message>
    <message>
        <source>См. результат Matr_M*Obrat_M</source>
        <translation>See the result of Matr_M*Obrat_M</translation>
    </message>
    <message>
        <source>Прогон дошёл до предела времени.</source>
        <translation>The run reached its time limit.</translation>
    </message>
    <message>
        <source>Прогон прерван ошибкой:</source>
        <translation>The run was stopped by an error:</translation>
    </message>
    <message>
        <source>Прогон поиска экстремума</source>
        <translation>Extremum search run</translation>
    </message>
    <message>
        <source>Поиск экстремума: отчёт о прогоне</source>
        <translation>Extremum search: report of a run</translation>
    </message>
    <message>
        <source>Настройки: %1</source>
        <translation>Settings: %1</translation>
    </message>
    <message>
        <source>Сообщения: %1</source>
        <translation>Messages: %1</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Окончание прогона</source>
        <translation>How the run ended</translation>
    </message>
    <message>
        <source>Проход %1</source>
        <translation>Pass %1</translation>
    </message>
    <message>
        <source>Исходные значения</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Определитель Matr_M:</source>
        <translation>Determinant of Matr_M:</translation>
    </message>
    <message>
        <source>Результат перемножения матриц</source>
        <translation>Result of matrix multiplication</translation>
    </message>
    <message>
        <source>Сообщение:</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>Ошибка:</source>
        <translation>Error:</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>вычислен для отчёта, в прогоне окно не показывалось</source>
        <translation>worked out for the report; the run showed no box</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Коэффициент детерминации R²</source>
        <translation>Coefficient of determination R²</translation>
    </message>
    <message>
        <source>Стандартное отклонение остатков σ</source>
        <translation>Residual standard deviation σ</translation>
    </message>
    <message>
        <source>Остаточная сумма квадратов</source>
        <translation>Residual sum of squares</translation>
    </message>
    <message>
        <source>Стандартная ошибка %1</source>
        <translation>Standard error of %1</translation>
    </message>
    <message>
        <source>Число обусловленности</source>
        <translation>Condition number</translation>
    </message>
    <message>
        <source>не определено</source>
        <translation>not defined</translation>
    </message>
    <message>
        <source>Поиск экстремума</source>
        <translation>Extremum search</translation>
    </message>
    <message>
        <source>Программа:</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>ru_RU</source>
        <extracomment>The locale whose month and day names the report&apos;s date uses.</extracomment>
        <translation>en_GB</translation>
    </message>
    <message>
        <source>стр. %1 из %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>Надёжность</source>
        <translation>Reliability</translation>
    </message>
    <message>
        <source>Ошибка слежения x* − x_opt</source>
        <translation>Tracking error x* − x_opt</translation>
    </message>
    <message>
        <source>Изменено</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>Прогон остановлен.</source>
        <translation>The run was stopped.</translation>
    </message>
    <message>
        <source>Сводка прогона</source>
        <translation>Run summary</translation>
    </message>
    <message>
        <source>Проход</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>± ст. ошибка</source>
        <translation>± std. error</translation>
    </message>
    <message>
        <source>x* − x_opt</source>
        <translation>x* − x_opt</translation>
    </message>
    <message>
        <source>надёжно</source>
        <translation>reliable</translation>
    </message>
    <message>
        <source>ненадёжно</source>
        <translation>unreliable</translation>
    </message>
    <message>
        <source>X* по проходам и истинный экстремум x_opt</source>
        <translation>X* pass by pass and the true top x_opt</translation>
    </message>
    <message>
        <source>проход</source>
        <translation>pass</translation>
    </message>
    <message>
        <source>x_opt в конце прохода</source>
        <translation>x_opt at the pass&apos;s end</translation>
    </message>
    <message>
        <source>Прогон поиска экстремума поисковым сигналом</source>
        <translation>Extremum search run with a search signal</translation>
    </message>
    <message>
        <source>Метод поиска поисковым сигналом в этом окне не запускается: кнопка ПУСК ведёт поиск по параболе. Выберите метод «по параболе» в настройках или откройте пункт «Сравнение методов» в меню окна: там метод поискового сигнала идёт рядом с методом параболы, на том же объекте.</source>
        <translation>The search-signal method does not run in this window: the button START searches by fitting parabolas. Choose the method «by parabola» in the settings, or open the item «Comparison of the methods» of the window’s menu: there the search-signal method runs beside the parabola method, on the same plant.</translation>
    </message>
    <message>
        <source>Сравнение методов поиска экстремума</source>
        <translation>Comparison of the extremum search methods</translation>
    </message>
    <message>
        <source>Отсчётов</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Время установления</source>
        <translation>Settle time</translation>
    </message>
    <message>
        <source>СКО ошибки слежения (вторая половина)</source>
        <translation>RMS tracking error (last half)</translation>
    </message>
    <message>
        <source>Потери на поиск</source>
        <translation>Search loss</translation>
    </message>
    <message>
        <source>Студент:</source>
        <translation>Student:</translation>
    </message>
    <message>
        <source>Группа:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>Вариант:</source>
        <translation>Variant:</translation>
    </message>
    <message>
        <source>изменено: %1</source>
        <translation>changed: %1</translation>
    </message>
    <message>
        <source>вариант %1</source>
        <translation>variant %1</translation>
    </message>
    <message>
        <source>Выводы</source>
        <translation>Conclusions</translation>
    </message>
    <message>
        <source>ненадёжно: X* обращения по Жордану не подтверждён устойчивым решением</source>
        <translation>unreliable: the Jordan inversion’s X* is not confirmed by the sound solution</translation>
    </message>
    <message>
        <source>X* обращения по Жордану</source>
        <translation>X* of the Jordan inversion</translation>
    </message>
    <message>
        <source>Участок времени</source>
        <translation>Span of time</translation>
    </message>
    <message>
        <source>Вход удержан с t</source>
        <translation>Input held from t</translation>
    </message>
    <message>
        <source>Усреднение: предсказание и прогон</source>
        <translation>Averaging: predicted and run</translation>
    </message>
    <message>
        <source>предсказано</source>
        <translation>predicted</translation>
    </message>
    <message>
        <source>по прогону</source>
        <translation>in the run</translation>
    </message>
    <message>
        <source>|G| инерционного звена на частоте ω</source>
        <translation>|G| of the lag at the frequency ω</translation>
    </message>
    <message>
        <source>arg G, рад</source>
        <translation>arg G, rad</translation>
    </message>
    <message>
        <source>|H| ФВЧ на частоте ω</source>
        <translation>|H| of the high-pass filter at ω</translation>
    </message>
    <message>
        <source>arg H, рад</source>
        <translation>arg H, rad</translation>
    </message>
    <message>
        <source>Ошибка фазы θ = φ + arg G + arg H, рад</source>
        <translation>Phase error θ = φ + arg G + arg H, rad</translation>
    </message>
    <message>
        <source>Скорость сходимости λ</source>
        <translation>Rate of convergence λ</translation>
    </message>
    <message>
        <source>Запаздывание за дрейфом −v/λ</source>
        <translation>Lag behind the drift −v/λ</translation>
    </message>
    <message>
        <source>X* устойчивого решения (QR)</source>
        <translation>X* of the sound solution (QR)</translation>
    </message>
</context>
<context>
    <name>SaveActions</name>
    <message>
        <source>Файл не сохранён: %1
%2</source>
        <translation>The file was not saved: %1
%2</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сохранить выборку…</source>
        <translation>Save samples…</translation>
    </message>
    <message>
        <source>Сохранить отчёт…</source>
        <translation>Save report…</translation>
    </message>
    <message>
        <source>Сохранить изображение…</source>
        <translation>Save image…</translation>
    </message>
    <message>
        <source>Показать всё</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>Сохранять пока нечего: нажмите ПУСК</source>
        <translation>Nothing to save yet: press START</translation>
    </message>
    <message>
        <source>График %1</source>
        <translation>Chart %1</translation>
    </message>
    <message>
        <source>Сохранить выборку</source>
        <translation>Save samples</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Сохранить изображение</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Изображения PNG (*.png);;Рисунки SVG (*.svg)</source>
        <translation>PNG images (*.png);;SVG drawings (*.svg)</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Страницы HTML (*.html *.htm);;Документы PDF (*.pdf)</source>
        <translation>HTML pages (*.html *.htm);;PDF documents (*.pdf)</translation>
    </message>
</context>
<context>
    <name>SettingCaptions</name>
    <message>
        <source>Начальное x</source>
        <translation>Start x</translation>
    </message>
    <message>
        <source>Пробный шаг</source>
        <translation>Probe step</translation>
    </message>
    <message>
        <source>Порог</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>Доля шага</source>
        <translation>Step fraction</translation>
    </message>
    <message>
        <source>Шаг по времени</source>
        <translation>Time step</translation>
    </message>
    <message>
        <source>Предел времени</source>
        <translation>Time limit</translation>
    </message>
    <message>
        <source>Отсчётов за проход</source>
        <translation>Samples per pass</translation>
    </message>
    <message>
        <source>Пауза после прохода</source>
        <translation>Pause after a pass</translation>
    </message>
    <message>
        <source>мс</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Статическая характеристика u = A·x² + B·x + C</source>
        <translation>Static characteristic u = A·x² + B·x + C</translation>
    </message>
    <message>
        <source>Инерционное звено</source>
        <translation>Lag</translation>
    </message>
    <message>
        <source>Шум измерения σ</source>
        <translation>Measurement noise σ</translation>
    </message>
    <message>
        <source>Начальное число генератора</source>
        <translation>Seed of the generator</translation>
    </message>
    <message>
        <source>С сообщениями</source>
        <translation>With messages</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>без инерционного звена</source>
        <translation>no lag</translation>
    </message>
    <message>
        <source>Дрейф экстремума</source>
        <translation>Drift of the optimum</translation>
    </message>
    <message>
        <source>ед. x на ед. времени</source>
        <translation>units of x per unit of time</translation>
    </message>
    <message>
        <source>Темп показа</source>
        <translation>Pace of the display</translation>
    </message>
    <message>
        <source>по параболе</source>
        <translation>by parabola</translation>
    </message>
    <message>
        <source>поисковым сигналом</source>
        <translation>by search signal</translation>
    </message>
    <message>
        <source>максимум</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>минимум</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>Метод поиска</source>
        <translation>Search method</translation>
    </message>
    <message>
        <source>Амплитуда поискового сигнала</source>
        <translation>Amplitude of the search signal</translation>
    </message>
    <message>
        <source>ед. x</source>
        <translation>units of x</translation>
    </message>
    <message>
        <source>Частота поискового сигнала</source>
        <translation>Frequency of the search signal</translation>
    </message>
    <message>
        <source>рад на ед. времени</source>
        <translation>rad per unit of time</translation>
    </message>
    <message>
        <source>Коэффициент усиления интегратора</source>
        <translation>Gain of the integrator</translation>
    </message>
    <message>
        <source>Частота среза ФВЧ</source>
        <translation>Cutoff of the high-pass filter</translation>
    </message>
    <message>
        <source>Частота среза ФНЧ</source>
        <translation>Cutoff of the low-pass filter</translation>
    </message>
    <message>
        <source>Фаза демодуляции</source>
        <translation>Demodulation phase</translation>
    </message>
    <message>
        <source>рад</source>
        <translation>rad</translation>
    </message>
    <message>
        <source>Искать</source>
        <translation>Seek</translation>
    </message>
    <message>
        <source>Допуск установления</source>
        <translation>Settle tolerance</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>обращение по Жордану</source>
        <translation>Jordan inversion</translation>
    </message>
    <message>
        <source>QR-разложение</source>
        <translation>QR decomposition</translation>
    </message>
    <message>
        <source>явным методом Эйлера</source>
        <translation>by Euler’s explicit method</translation>
    </message>
    <message>
        <source>точно, вход постоянен на шаге</source>
        <translation>exactly, the input held over the step</translation>
    </message>
    <message>
        <source>Интегрирование инерционного звена</source>
        <translation>Integration of the lag</translation>
    </message>
    <message>
        <source>Решение нормальных уравнений</source>
        <translation>Solution of the normal equations</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>x at the start of the run</source>
        <translation>x at the start of the run</translation>
    </message>
    <message>
        <source>added to the first pass&apos;s step</source>
        <translation>added to the first pass&apos;s step</translation>
    </message>
    <message>
        <source>forward threshold: x moves toward x* only when x* - x is not below it</source>
        <translation>forward threshold: x moves toward x* only when x* - x is not below it</translation>
    </message>
    <message>
        <source>time per sample, also the plant&apos;s integration step</source>
        <translation>time per sample, also the plant&apos;s integration step</translation>
    </message>
    <message>
        <source>a pass starts only while t is not above it</source>
        <translation>a pass starts only while t is not above it</translation>
    </message>
    <message>
        <source>samples per pass (rows of the table)</source>
        <translation>samples per pass (rows of the table)</translation>
    </message>
    <message>
        <source>a pass needs at least 3 samples for 3 coefficients</source>
        <translation>a pass needs at least 3 samples for 3 coefficients</translation>
    </message>
    <message>
        <source>pause after each pass, in milliseconds</source>
        <translation>pause after each pass, in milliseconds</translation>
    </message>
    <message>
        <source>static characteristic u = A*x^2 + B*x + C</source>
        <translation>static characteristic u = A·x² + B·x + C</translation>
    </message>
    <message>
        <source>the seed of the noise: the same seed gives the same run</source>
        <translation>the seed of the noise: the same seed gives the same run</translation>
    </message>
    <message>
        <source>the boxes after the inversion and after each pass</source>
        <translation>the boxes after the inversion and after each pass</translation>
    </message>
    <message>
        <source>a number from %1 to %2</source>
        <translation>a number from %1 to %2</translation>
    </message>
    <message>
        <source>a number above %1, up to %2</source>
        <translation>a number above %1, up to %2</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>three numbers A,B,C, each from %1 to %2</source>
        <translation>three numbers A,B,C, each from %1 to %2</translation>
    </message>
    <message>
        <source>four numbers D3,D2,D1,D0, each from %1 to %2, D3 not 0, or off</source>
        <translation>four numbers D3,D2,D1,D0, each from %1 to %2, D3 not 0, or off</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>--%1: %2, not %3</source>
        <translation>--%1: %2, not %3</translation>
    </message>
    <message>
        <source>unknown setting &apos;%1&apos;</source>
        <translation>unknown setting &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the number %1</source>
        <translation>the number %1</translation>
    </message>
    <message>
        <source>the string &quot;%1&quot;</source>
        <translation>the string &quot;%1&quot;</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>an array holding %1</source>
        <translation>an array holding %1</translation>
    </message>
    <message>
        <source>%1; %2 (default %3)</source>
        <translation>%1; %2 (default %3)</translation>
    </message>
    <message>
        <source>the settings file is not a JSON object: %1</source>
        <translation>the settings file is not a JSON object: %1</translation>
    </message>
    <message>
        <source>the settings file is not a JSON object but an array</source>
        <translation>the settings file is not a JSON object but an array</translation>
    </message>
    <message>
        <source>%1: true or false</source>
        <translation>%1: true or false</translation>
    </message>
    <message>
        <source>the run would take more than %1 samples; shorten --time-limit, or lengthen --time-step or shorten --samples</source>
        <translation>the run would take more than %1 samples; shorten --time-limit, or lengthen --time-step or shorten --samples</translation>
    </message>
    <message>
        <source>x grows by this share of the step with each sample</source>
        <translation>x grows by this share of the step with each sample</translation>
    </message>
    <message>
        <source>the lag after the static characteristic: D3*q&apos;&apos;&apos; + D2*q&apos;&apos; + D1*q&apos; + D0*q = u; without it q = u</source>
        <translation>the lag after the static characteristic: D3·q‴ + D2·q″ + D1·q′ + D0·q = u; without it q = u</translation>
    </message>
    <message>
        <source>the measured q is the plant&apos;s q plus this times a random number, about normal with mean 0 and variance 1</source>
        <translation>the measured q is the plant&apos;s q plus this times a random number, about normal with mean 0 and variance 1</translation>
    </message>
    <message>
        <source>each number from %1 to %2</source>
        <translation>each number from %1 to %2</translation>
    </message>
    <message>
        <source>each number from %1 to %2, D3 not 0</source>
        <translation>each number from %1 to %2, D3 not 0</translation>
    </message>
    <message>
        <source>a number from %1 to %2, not 0</source>
        <translation>a number from %1 to %2, not 0</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>%1, written with &apos;.&apos; before the fraction and without a thousands separator, not %2</source>
        <translation>%1, written with &apos;.&apos; before the fraction and without a thousands separator, not %2</translation>
    </message>
    <message>
        <source>%1, written with &apos;%2&apos; or &apos;.&apos; before the fraction and without a thousands separator, not %3</source>
        <translation>%1, written with &apos;%2&apos; or &apos;.&apos; before the fraction and without a thousands separator, not %3</translation>
    </message>
    <message>
        <source>%1, not %2</source>
        <translation>%1, not %2</translation>
    </message>
    <message>
        <source>the characteristic moves along x at this speed: u = A*(x - v*t)^2 + B*(x - v*t) + C, its top at -B/(2A) + v*t</source>
        <translation>the characteristic moves along x at this speed v: u = A·(x − v·t)² + B·(x − v·t) + C, its top at −B/(2A) + v·t</translation>
    </message>
    <message>
        <source>in the window, the wait after each sample, so that a class sees the samples arrive one by one (Esc stops the run); a run without a window ignores it</source>
        <translation>in the window, the wait after each sample, so that a class sees the samples arrive one by one (Esc stops the run); a run without a window ignores it</translation>
    </message>
    <message>
        <source>the run would take more than %1 samples; shorten «%2», or lengthen «%3» or shorten «%4»</source>
        <translation>the run would take more than %1 samples; shorten «%2», or lengthen «%3» or shorten «%4»</translation>
    </message>
    <message>
        <source>%1, written without a thousands separator, not %2</source>
        <translation>%1, written without a thousands separator, not %2</translation>
    </message>
    <message>
        <source>how the run searches: fit, a parabola fitted to each pass&apos;s samples; perturbation, a sinusoidal search signal, synchronous detection and an integrator</source>
        <translation>how the run searches: by parabola, a parabola fitted to each pass&apos;s samples; by search signal, a sinusoidal search signal, synchronous detection and an integrator</translation>
    </message>
    <message>
        <source>perturbation method: a, the input is x = x-hat + a*sin(omega*t); the search signal costs about |A|*a^2/2 of the output</source>
        <translation>search-signal method: a, the input is x = x̂ + a·sin(ω·t); the search signal costs about |A|·a²/2 of the output per unit of time</translation>
    </message>
    <message>
        <source>perturbation method: omega of the search signal; keep many samples per period, omega*time-step well below pi</source>
        <translation>search-signal method: the frequency ω of the search signal; keep many samples per period, ω·τ well below π (τ the time step)</translation>
    </message>
    <message>
        <source>perturbation method: k_i, x-hat moves by k_i*time-step*xi per sample; x-hat converges at the rate k_i*a*|A|, to be kept well below the high-pass cutoff (the defaults give 0.05 against 0.2); far too large a gain makes the run unstable</source>
        <translation>search-signal method: k_i, x̂ moves by k_i·τ·ξ per sample (τ the time step); x̂ converges at the rate λ = k_i·a·|A|, to be kept well below the high-pass cutoff ω_h (by default a quarter of it); far too large a gain makes the run unstable</translation>
    </message>
    <message>
        <source>perturbation method: omega_h, the cutoff of the high-pass filter that takes the mean out of q; well below the frequency</source>
        <translation>search-signal method: ω_h, the cutoff of the high-pass filter that takes the mean out of q; well below the frequency ω of the search signal</translation>
    </message>
    <message>
        <source>perturbation method: omega_l, the cutoff of the low-pass filter after the demodulation; 0 for no filter</source>
        <translation>search-signal method: ω_l, the cutoff of the low-pass filter after the demodulation; 0 for no filter</translation>
    </message>
    <message>
        <source>perturbation method: phi, the product is eta*sin(omega*t - phi); it takes back the phase the lag adds at the frequency (the default lag delays q by 1 unit of time: 1 radian at omega 1)</source>
        <translation>search-signal method: φ, the product is η·sin(ω·t − φ); it takes back the phase the lag adds at the frequency of the search signal (the default lag delays q by 1 unit of time: 1 radian at ω = 1)</translation>
    </message>
    <message>
        <source>more than a turn either way</source>
        <translation>more than a turn either way</translation>
    </message>
    <message>
        <source>perturbation method: the extremum sought, the maximum (x-hat climbs the characteristic) or the minimum</source>
        <translation>search-signal method: the extremum sought, the maximum (x̂ climbs the characteristic) or the minimum</translation>
    </message>
    <message>
        <source>comparison of the methods: an estimate has settled once it stays this close to x_opt</source>
        <translation>comparison of the methods: an estimate of the top has settled once it stays this close to x_opt</translation>
    </message>
    <message>
        <source>the run would take more than %1 samples; shorten --time-limit or lengthen --time-step</source>
        <translation>the run would take more than %1 samples; shorten --time-limit or lengthen --time-step</translation>
    </message>
    <message>
        <source>the run would take more than %1 samples; shorten «%2» or lengthen «%3»</source>
        <translation>the run would take more than %1 samples; shorten «%2» or lengthen «%3»</translation>
    </message>
    <message>
        <source>the lab work&apos;s variant: fixes the plant, the start x, the noise and its seed (the lab sheet has the rule); 0 for none; settings given after it change what it fixed</source>
        <translation>the lab work&apos;s variant: fixes the plant, the start x, the noise and its seed (the lab sheet has the rule); 0 for none; settings given after it change what it fixed</translation>
    </message>
    <message>
        <source>who did the lab work, for the protocol&apos;s head; changes no number of the run</source>
        <translation>who did the lab work, for the protocol&apos;s head; changes no number of the run</translation>
    </message>
    <message>
        <source>the student&apos;s group, for the protocol&apos;s head; changes no number of the run</source>
        <translation>the student&apos;s group, for the protocol&apos;s head; changes no number of the run</translation>
    </message>
    <message>
        <source>a text of at most %1 characters, without control or bidi characters</source>
        <translation>a text of at most %1 characters, without control or bidi characters</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>how the lag advances over a time step: euler, the explicit Euler step; exact, the lag&apos;s own solution with the input held over the step</source>
        <translation>how the lag advances over a time step: by Euler’s explicit method, the explicit Euler step; exactly, the lag&apos;s own solution with the input held over the step</translation>
    </message>
    <message>
        <source>fit method: the x* each pass steps toward; jordan, the normal equations&apos; matrix inverted by Jordan elimination; qr, the least squares solved by a QR decomposition in a centred basis, sound where the inversion loses its digits</source>
        <translation>the parabola method: the x* each pass steps toward; Jordan inversion, the normal equations&apos; matrix inverted by Jordan elimination; QR decomposition, the least squares solved by a QR decomposition in a centred basis, sound where the inversion loses its digits</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Файлы настроек (*.json);;Все файлы (*)</source>
        <translation>Settings files (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Настройки прогона</source>
        <translation>Run settings</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Открыть настройки</source>
        <translation>Open settings</translation>
    </message>
    <message>
        <source>Файл не прочитан: %1
%2</source>
        <translation>The file was not read: %1
%2</translation>
    </message>
    <message>
        <source>Сохранить настройки</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>not a regular file but a device, a FIFO or a socket</source>
        <translation>not a regular file but a device, a FIFO or a socket</translation>
    </message>
    <message>
        <source>the settings file is larger than %1 MiB</source>
        <translation>the settings file is larger than %1 MiB</translation>
    </message>
    <message>
        <source>без инерционного звена</source>
        <translation>no lag</translation>
    </message>
    <message>
        <source>a folder, not a settings file</source>
        <translation>a folder, not a settings file</translation>
    </message>
    <message>
        <source>Поиск поисковым сигналом</source>
        <translation>Search by search signal</translation>
    </message>
    <message>
        <source>Сравнение методов</source>
        <translation>Comparison of the methods</translation>
    </message>
    <message>
        <source>Поиск по параболе</source>
        <translation>Search by parabola</translation>
    </message>
    <message>
        <source>Лабораторная работа</source>
        <translation>Lab work</translation>
    </message>
</context>
<context>
    <name>Sweep</name>
    <message>
        <source>at most %1 runs, not %2</source>
        <translation>at most %1 runs, not %2</translation>
    </message>
    <message>
        <source>STEP: a number, not &apos;%1&apos;</source>
        <translation>STEP: a number, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>FROM and TO: at most %1 significant digits each, not &apos;%2&apos;</source>
        <translation>FROM and TO: at most %1 significant digits each, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>STEP: a number that is not zero, not &apos;%1&apos;</source>
        <translation>STEP: a number that is not zero, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>at most %1 runs, not more</source>
        <translation>at most %1 runs, not more</translation>
    </message>
    <message>
        <source>FROM, TO and STEP at most %1 digits apart in their places, not &apos;%2&apos;</source>
        <translation>FROM, TO and STEP at most %1 digits apart in their places, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>STEP: a number that leads from %1 to %2, not &apos;%3&apos;</source>
        <translation>STEP: a number that leads from %1 to %2, not &apos;%3&apos;</translation>
    </message>
    <message>
        <source>NAME=VALUES, the values a list a,b,c or FROM:TO:STEP, not &apos;%1&apos;</source>
        <translation>NAME=VALUES, the values a list a,b,c or FROM:TO:STEP, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the name of a setting that is a number (%1), not &apos;%2&apos;</source>
        <translation>the name of a setting that is a number (%1), not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>FROM:TO:STEP, not &apos;%1&apos;</source>
        <translation>FROM:TO:STEP, not &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>SweepTexts</name>
    <message>
        <source>Серия прогонов по настройке %1</source>
        <translation>Series of runs over the setting %1</translation>
    </message>
    <message>
        <source>Поиск экстремума: серия прогонов по настройке %1</source>
        <translation>Extremum search: series of runs over the setting %1</translation>
    </message>
    <message>
        <source>Завершение</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>предел времени</source>
        <translation>time limit</translation>
    </message>
    <message>
        <source>Разброс x* по начальным числам генератора (прогонов с x*: %1): среднее x* %2, СКО x* %3, средняя se(x*) %4</source>
        <translation>Spread of x* over the seeds (runs with x*: %1): mean x* %2, standard deviation of x* %3, mean se(x*) %4</translation>
    </message>
    <message>
        <source>Проходов</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>x*</source>
        <translation>x*</translation>
    </message>
    <message>
        <source>se(x*)</source>
        <translation>se(x*)</translation>
    </message>
    <message>
        <source>Ошибка слежения x* − x_opt</source>
        <translation>Tracking error x* − x_opt</translation>
    </message>
    <message>
        <source>Потери на поиск</source>
        <translation>Search loss</translation>
    </message>
    <message>
        <source>%1 в зависимости от %2</source>
        <translation>%1 against %2</translation>
    </message>
    <message>
        <source>по строкам таблицы ниже</source>
        <translation>by the rows of the table below</translation>
    </message>
</context>
<context>
    <name>SystemErrors</name>
    <message>
        <source>Operation not permitted</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>No such device or address</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>Bad file descriptor</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Invalid argument</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Broken pipe</source>
        <translation>Broken pipe</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Disk quota exceeded</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>TChart</name>
    <message>
        <source>TChart</source>
        <translation>TChart</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Form1</source>
        <translation>Form1</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result of</translation>
    </message>
    <message>
        <source>перемножения матриц</source>
        <translation>matrix multiplication</translation>
    </message>
    <message>
        <source>ПУСК</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Check product</source>
        <translation>Check product</translation>
    </message>
    <message>
        <source>q(x)</source>
        <translation>q(x)</translation>
    </message>
    <message>
        <source>q(t)</source>
        <translation>q(t)</translation>
    </message>
    <message>
        <source>x(t)</source>
        <translation>x(t)</translation>
    </message>
    <message>
        <source>Настройки прогона…</source>
        <translation>Run settings…</translation>
    </message>
    <message>
        <source>С сообщениями</source>
        <translation>With messages</translation>
    </message>
    <message>
        <source>Без сообщений</source>
        <translation>No messages</translation>
    </message>
    <message>
        <source>%1 — изменены настройки: %2</source>
        <translation>%1 — settings changed: %2</translation>
    </message>
    <message>
        <source>%1 — прогон завершён</source>
        <translation>%1 — run finished</translation>
    </message>
    <message>
        <source>%1 — прогон остановлен</source>
        <translation>%1 — run stopped</translation>
    </message>
    <message>
        <source>%1 — проход %2 из %3</source>
        <translation>%1 — pass %2 of %3</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>Вписать в окно</source>
        <translation>Fit to the window</translation>
    </message>
    <message>
        <source>Упражнение не открыто: идёт прогон. Дождитесь его конца или остановите его (Ctrl+.), затем откройте упражнение снова.</source>
        <translation>The exercise was not opened: a run is going on. Wait for its end or stop it (Ctrl+.), then open the exercise again.</translation>
    </message>
    <message>
        <source>q, замеры</source>
        <translation>q, measured</translation>
    </message>
    <message>
        <source>%1 — вписано в окно, %2 %</source>
        <translation>%1 — fitted to the window, %2 %</translation>
    </message>
    <message>
        <source>%1 — %2 % (крупнее не помещается: %3 %)</source>
        <translation>%1 — %2 % (no larger fits: %3 %)</translation>
    </message>
    <message>
        <source>%1 — %2 %</source>
        <translation>%1 — %2 %</translation>
    </message>
    <message>
        <source>Следующая часть</source>
        <translation>Next part</translation>
    </message>
    <message>
        <source>Предыдущая часть</source>
        <translation>Previous part</translation>
    </message>
    <message>
        <source>Таблицы</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>таблицы и графики рядом</source>
        <translation>tables and charts side by side</translation>
    </message>
    <message>
        <source>графики по одному, Ctrl+Tab и Ctrl+Shift+Tab листают</source>
        <translation>charts one at a time, Ctrl+Tab and Ctrl+Shift+Tab turn</translation>
    </message>
    <message>
        <source>по одной части, Ctrl+Tab и Ctrl+Shift+Tab листают</source>
        <translation>one part at a time, Ctrl+Tab and Ctrl+Shift+Tab turn</translation>
    </message>
</context>
<context>
    <name>Translations</name>
    <message>
        <source>cannot load the catalogue %1: its texts stay untranslated</source>
        <translation>cannot load the catalogue %1: its texts stay untranslated</translation>
    </message>
</context>
<context>
    <name>TrueOptimumOverlay</name>
    <message>
        <source>Истинный экстремум</source>
        <translation>True optimum</translation>
    </message>
    <message>
        <source>истинный экстремум</source>
        <translation>true optimum</translation>
    </message>
</context>
</TS>
