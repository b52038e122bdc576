<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutBox</name>
    <message>
        <source>Поиск экстремума</source>
        <translation>Поиск экстремума</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Учебная программа по теории управления: поиск экстремума на модели объекта по параболе, подобранной методом наименьших квадратов.</source>
        <translation>Учебная программа по теории управления: поиск экстремума на модели объекта по параболе, подобранной методом наименьших квадратов.</translation>
    </message>
    <message>
        <source>Свободная программа под лицензией GNU GPL версии 3 или любой более поздней (GPL-3.0-or-later), без каких-либо гарантий. Текст лицензии: %1; авторские права и условия: %2.</source>
        <translation>Свободная программа под лицензией GNU GPL версии 3 или любой более поздней (GPL-3.0-or-later), без каких-либо гарантий. Текст лицензии: %1; авторские права и условия: %2.</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>О Qt</source>
        <translation>О Qt</translation>
    </message>
    <message>
        <source>О программе…</source>
        <translation>О программе…</translation>
    </message>
</context>
<context>
    <name>ChartOverlays</name>
    <message>
        <source>Аппроксимирующая парабола</source>
        <translation>Аппроксимирующая парабола</translation>
    </message>
    <message>
        <source>Статическая характеристика</source>
        <translation>Статическая характеристика</translation>
    </message>
    <message>
        <source>Остатки</source>
        <translation>Остатки</translation>
    </message>
    <message>
        <source>Статическая характеристика в конце последнего прохода</source>
        <translation>Статическая характеристика в конце последнего прохода</translation>
    </message>
    <message>
        <source>Проходы:</source>
        <translation>Проходы:</translation>
    </message>
    <message>
        <source>u(x) в конце последнего прохода</source>
        <translation>u(x) в конце последнего прохода</translation>
    </message>
    <message>
        <source>невязки</source>
        <translation>невязки</translation>
    </message>
    <message>
        <source>Проход:</source>
        <translation>Проход:</translation>
    </message>
</context>
<context>
    <name>ClassSheet</name>
    <message>
        <source>не текст CSV в UTF-8</source>
        <translation>не текст CSV в UTF-8</translation>
    </message>
    <message>
        <source>строка %1: не три поля (студент, группа, вариант)</source>
        <translation>строка %1: не три поля (студент, группа, вариант)</translation>
    </message>
    <message>
        <source>строка %1: вариант — целое число от 1 до %2, а не «%3»</source>
        <translation>строка %1: вариант — целое число от 1 до %2, а не «%3»</translation>
    </message>
    <message>
        <source>строка %1: нет студента</source>
        <translation>строка %1: нет студента</translation>
    </message>
    <message>
        <source>строка %1: студент %2 назван второй раз</source>
        <translation>строка %1: студент %2 назван второй раз</translation>
    </message>
    <message>
        <source>в списке нет ни одного студента</source>
        <translation>в списке нет ни одного студента</translation>
    </message>
    <message>
        <source>нет в списке</source>
        <translation>нет в списке</translation>
    </message>
    <message>
        <source>вариант не тот: по списку %1</source>
        <translation>вариант не тот: по списку %1</translation>
    </message>
    <message>
        <source>те же данные, что в %1 (%2)</source>
        <translation>те же данные, что в %1 (%2)</translation>
    </message>
    <message>
        <source>нет протокола</source>
        <translation>нет протокола</translation>
    </message>
    <message>
        <source>подтверждён (%1)</source>
        <translation>подтверждён (%1)</translation>
    </message>
    <message>
        <source>не проверен: %1</source>
        <translation>не проверен: %1</translation>
    </message>
    <message>
        <source>вариант %1</source>
        <translation>вариант %1</translation>
    </message>
    <message>
        <source>без варианта</source>
        <translation>без варианта</translation>
    </message>
    <message>
        <source>(нет файла)</source>
        <translation>(нет файла)</translation>
    </message>
    <message>
        <source>Итого: файлов %1, подтверждено %2, не подтверждено %3, не проверено %4</source>
        <translation>Итого: файлов %1, подтверждено %2, не подтверждено %3, не проверено %4</translation>
    </message>
    <message>
        <source>, отмечено по списку %1</source>
        <translation>, отмечено по списку %1</translation>
    </message>
    <message>
        <source>Проверка протоколов группы</source>
        <translation>Проверка протоколов группы</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Студент</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Вариант</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Итог</translation>
    </message>
    <message>
        <source>По списку</source>
        <translation>По списку</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Extremum search by least-squares quadratic fitting on a simulated plant.
Without --run the program opens its window; the settings apply to both.</source>
        <translation>Поиск экстремума на модели объекта подбором параболы методом наименьших
квадратов. Без --run программа открывает своё окно; настройки действуют
и там, и там.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Показывает эту справку.</translation>
    </message>
    <message>
        <source>Shows the program&apos;s version.</source>
        <translation>Показывает версию программы.</translation>
    </message>
    <message>
        <source>Performs one run without a window and prints it.</source>
        <translation>Выполняет один прогон без окна и выводит его.</translation>
    </message>
    <message>
        <source>With --run: the run as with the switch С сообщениями checked; the boxes&apos; texts are reported in order.</source>
        <translation>С --run: прогон как при включённом переключателе «С сообщениями»; тексты окон сообщений выводятся по порядку.</translation>
    </message>
    <message>
        <source>With --run: text (the default), csv, json, or a report to print: html or pdf.</source>
        <translation>С --run: text (по умолчанию), csv, json или отчёт для печати: html или pdf.</translation>
    </message>
    <message>
        <source>The language of the window, the help and the reports: ru (the default) or en.</source>
        <translation>Язык окна, справки и отчётов: ru (по умолчанию) или en.</translation>
    </message>
    <message>
        <source>--settings: cannot read &apos;%1&apos;: %2</source>
        <translation>--settings: не удаётся прочитать &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>--settings: %1</source>
        <translation>--settings: %1</translation>
    </message>
    <message>
        <source>--output: a file name, not &apos;&apos;</source>
        <translation>--output: имя файла, а не &apos;&apos;</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>лишний аргумент &apos;%1&apos;</translation>
    </message>
    <message>
        <source>format</source>
        <translation>формат</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>language</source>
        <translation>язык</translation>
    </message>
    <message>
        <source>value</source>
        <translation>значение</translation>
    </message>
    <message>
        <source>--settings: &apos;%1&apos; is larger than %2 MiB</source>
        <translation>--settings: &apos;%1&apos; больше %2 МиБ</translation>
    </message>
    <message>
        <source>Reads settings from a JSON file of at most %1 MiB. Several files are applied in the order given, a later one winning; options on the command line win over every file.</source>
        <translation>Читает настройки из файла JSON размером не больше %1 МиБ. Несколько файлов применяются в заданном порядке, и более поздний берёт верх; параметры командной строки берут верх над всеми файлами.</translation>
    </message>
    <message>
        <source>With --run: writes the report to the file instead of standard output; a file appears whole or not at all, unless it is another user&apos;s file that is then written in place, as a device or FIFO is written into, as the shell&apos;s &gt; does.</source>
        <translation>С --run: записывает отчёт в файл, а не в стандартный вывод; файл появляется целиком или не появляется вовсе, кроме файла другого пользователя, который тогда пишется на месте, как устройство или канал FIFO, куда отчёт пишется напрямую, как это делает &gt; оболочки.</translation>
    </message>
    <message>
        <source>an arithmetic fault ended the run, as it always ends the default run; the report is complete up to the fault</source>
        <translation>прогон прервала арифметическая ошибка, как всегда прерывает прогон по умолчанию; отчёт полон до ошибки</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Код возврата:</translation>
    </message>
    <message>
        <source>--format: %1, not &apos;%2&apos;</source>
        <translation>--format: %1, а не &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--scale: a whole number from %1 to %2, not &apos;%3&apos;</source>
        <translation>--scale: целое число от %1 до %2, а не &apos;%3&apos;</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>проценты</translation>
    </message>
    <message>
        <source>The window&apos;s size at start, in per cent: %1 (the default) to %2, taken to its nearest step of %3; Ctrl+=, Ctrl+- and Ctrl+0 change it in the window.</source>
        <translation>Размер окна при запуске в процентах: от %1 (по умолчанию) до %2, с округлением до ближайшего шага из %3; в окне его меняют Ctrl+=, Ctrl+- и Ctrl+0.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> и </translation>
    </message>
    <message>
        <source>--sweep-plot: %1, not &apos;%2&apos;</source>
        <translation>--sweep-plot: %1, а не &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--threads: a whole number from 1 to %1, not &apos;%2&apos;</source>
        <translation>--threads: целое число от 1 до %1, а не &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--sweep-plot and --threads go with --sweep</source>
        <translation>--sweep-plot и --threads — только с --sweep</translation>
    </message>
    <message>
        <source>setting=values</source>
        <translation>настройка=значения</translation>
    </message>
    <message>
        <source>Runs the settings once for each value of one setting that is a number, without a window (--run goes without saying), and writes one row per run: the value, the passes, the ending, the last x* with its standard error, its tracking error and the search loss. The values are a list, 0.1,0.2,0.5, or FROM:TO:STEP, 0.1:1:0.1; at most %1 runs. A run that ends in an error is a row with its ending; the exit status is 0 once every row is written.</source>
        <translation>Выполняет прогон с теми же настройками по разу для каждого значения одной числовой настройки, без окна (--run подразумевается), и пишет по строке на прогон: значение, число проходов, завершение, последнее x* с его стандартной ошибкой, ошибку слежения и потери на поиск. Значения — список 0.1,0.2,0.5 или ОТ:ДО:ШАГ, 0.1:1:0.1; не более %1 прогонов. Прогон, прерванный ошибкой, — строка с этой ошибкой; код завершения 0, когда записаны все строки.</translation>
    </message>
    <message>
        <source>figure</source>
        <translation>величина</translation>
    </message>
    <message>
        <source>With --sweep and --format html or pdf: the figure plotted against the value: %1; x_star by default.</source>
        <translation>С --sweep и --format html или pdf: величина, чей график строится по значению: %1; по умолчанию x_star.</translation>
    </message>
    <message>
        <source>number</source>
        <translation>число</translation>
    </message>
    <message>
        <source>--overlays: %1, separated by commas, not &apos;%2&apos;</source>
        <translation>--overlays: %1 через запятую, а не &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--overlays goes with --run --format html or pdf</source>
        <translation>--overlays задаётся только вместе с --run --format html или pdf</translation>
    </message>
    <message>
        <source>list</source>
        <translation>список</translation>
    </message>
    <message>
        <source>With --run --format html or pdf: what the charts show besides the samples, as their menus in the window switch on; names separated by commas: %1. A run without a window has no previous run to show.</source>
        <translation>С --run --format html или pdf: что графики отчёта показывают кроме отсчётов, как пункты их меню в окне; названия через запятую: %1. У прогона без окна нет предыдущего прогона.</translation>
    </message>
    <message>
        <source>With --sweep: the number of runs made at once, 1 to %1; as many as the machine has cores by default. The rows are the same for any number.</source>
        <translation>С --sweep: сколько прогонов выполнять одновременно, от 1 до %1; по умолчанию столько, сколько у машины ядер. Строки от этого числа не зависят.</translation>
    </message>
    <message>
        <source>--sweep runs the fit method, not --method perturbation</source>
        <translation>--sweep ведёт поиск только по параболе, не --method perturbation</translation>
    </message>
    <message>
        <source>--compare: cannot read the comparison&apos;s settings &apos;%1&apos;: %2</source>
        <translation>--compare: не прочитать настройки сравнения «%1»: %2</translation>
    </message>
    <message>
        <source>--compare: %1</source>
        <translation>--compare: %1</translation>
    </message>
    <message>
        <source>--compare and --sweep do not go together</source>
        <translation>--compare и --sweep не идут вместе</translation>
    </message>
    <message>
        <source>--overlays draws on the fit method&apos;s charts, not --method perturbation</source>
        <translation>--overlays рисует на графиках метода по параболе, не --method perturbation</translation>
    </message>
    <message>
        <source>--overlays draws on the fit method&apos;s charts, not --compare</source>
        <translation>--overlays рисует на графиках метода по параболе, не --compare</translation>
    </message>
    <message>
        <source>With --run: both methods on the same plant, noise and time span, the fit method&apos;s passes and the perturbation method&apos;s search signal, and their figures: settle time, RMS tracking error over the last half, search loss. Text, csv, json, html or pdf; the comparison&apos;s own settings come first, and every other setting given changes them. The exit status is 0 once the report is written, however each method ended. Without --run: the comparison&apos;s window on those settings.</source>
        <translation>С --run: оба метода на одном объекте, с одним шумом и на одном отрезке времени — проходы с параболой и поисковый сигнал — и их показатели: время установления, СКО ошибки слежения за вторую половину прогона, потери на поиск. Форматы text, csv, json, html или pdf; сначала берутся собственные настройки сравнения, и любая другая заданная настройка их меняет. Код выхода 0, когда отчёт записан, как бы ни закончился каждый метод. Без --run: окно сравнения на этих настройках.</translation>
    </message>
    <message>
        <source>the run reached its time limit; the window was closed; the help or the version was shown; --check confirmed the protocol</source>
        <translation>прогон дошёл до предела времени; окно закрыто; показана справка или версия; --check подтвердил протокол</translation>
    </message>
    <message>
        <source>anything else went wrong, for example the report could not be written, one line on standard error says why; or --check found a value that differs from the run&apos;s, named on standard output</source>
        <translation>что-то другое пошло не так, например отчёт не удалось записать, строка в стандартном потоке ошибок говорит почему; или --check нашёл значение, которое расходится с прогоном, и назвал его в стандартном выводе</translation>
    </message>
    <message>
        <source>a bad option or value, or a --check file that is no protocol or names settings out of range; one line on standard error names the option and the values it takes</source>
        <translation>неверный параметр или значение, или файл --check не протокол или называет настройки вне диапазона; строка в стандартном потоке ошибок называет параметр и значения, которые он принимает</translation>
    </message>
    <message>
        <source>--check: a file name, not &apos;&apos;</source>
        <translation>--check: имя файла, а не &apos;&apos;</translation>
    </message>
    <message>
        <source>--check-code prints the code of one run: not with --%1</source>
        <translation>--check-code печатает код одного прогона: не с --%1</translation>
    </message>
    <message>
        <source>--check-code runs the fit method, not --method perturbation</source>
        <translation>--check-code прогоняет метод аппроксимации, а не --method perturbation</translation>
    </message>
    <message>
        <source>--key does not go with --%1</source>
        <translation>--key не сочетается с --%1</translation>
    </message>
    <message>
        <source>--key runs the fit method, not --method perturbation</source>
        <translation>--key прогоняет метод аппроксимации, а не --method perturbation</translation>
    </message>
    <message>
        <source>--messages, --format and --output go with --run or --key</source>
        <translation>--messages, --format и --output идут с --run или --key</translation>
    </message>
    <message>
        <source>--key: variants from %1 to %2 as a list of numbers and ranges separated by commas, 1-30 or 1,4,7, not &apos;%3&apos;</source>
        <translation>--key: варианты от %1 до %2 списком чисел и диапазонов через запятую, 1-30 или 1,4,7, а не &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Performs the run of the settings without a window and prints its check code, as a protocol prints it at its end.</source>
        <translation>Выполняет прогон настроек без окна и печатает его код проверки, как его печатает протокол в конце.</translation>
    </message>
    <message>
        <source>The teacher&apos;s key: for each variant of the list (1-30, 1,4,7 or both, %1 to %2) the plant, the true top and the results of the run, in the --format asked for; with --output as for --run.</source>
        <translation>Ключ преподавателя: для каждого варианта списка (1-30, 1,4,7 или оба вида, от %1 до %2) объект, истинная вершина и результаты прогона, в формате --format; --output как для --run.</translation>
    </message>
    <message>
        <source>--check takes the settings from the protocol: no other option but --language, --roster and --format goes with it</source>
        <translation>--check берёт настройки из протокола: с ним идут только --language, --roster и --format</translation>
    </message>
    <message>
        <source>--check writes its class sheet as text, csv, html or pdf, not json</source>
        <translation>--check пишет ведомость группы как text, csv, html или pdf, а не json</translation>
    </message>
    <message>
        <source>--roster: a file name, not &apos;&apos;</source>
        <translation>--roster: имя файла, а не &apos;&apos;</translation>
    </message>
    <message>
        <source>--roster goes with --check</source>
        <translation>--roster идёт с --check</translation>
    </message>
    <message>
        <source>Checks protocols, the JSON of a run, the HTML page or the PDF of a protocol: runs its settings again and compares every number and word it shows. One file: prints that the protocol is confirmed (exit status 0), or the first value that differs (exit status 1); a file that is not a protocol, is cut short, is larger than %1 MiB or names settings out of range is refused in one line (exit status 2). Several files (every argument after the options too, as a shell&apos;s glob gives them), --roster or --format csv, html or pdf: one line per file, then the summary; exit status 0 only when every file is confirmed.</source>
        <translation>Проверяет протоколы: JSON прогона, страницу HTML или PDF протокола: повторяет прогон по его настройкам и сравнивает каждое число и слово, которое протокол показывает. Один файл: пишет, что протокол подтверждён (код выхода 0), или первое различие (код выхода 1); файл, который не протокол, оборван, больше %1 МиБ или называет настройки вне диапазона, отвергается одной строкой (код выхода 2). Несколько файлов (и все аргументы после параметров, как их даёт шаблон оболочки), --roster или --format csv, html или pdf: строка на каждый файл, затем итог; код выхода 0, только когда подтверждён каждый файл.</translation>
    </message>
    <message>
        <source>With --check: the class list, CSV with the student, the group and the variant on each line; the class sheet marks a protocol of another variant than its student&apos;s, a student without a protocol, and protocols with the same data under different names.</source>
        <translation>С --check: список группы, CSV со студентом, группой и вариантом в каждой строке; ведомость отмечает протокол не того варианта, что у студента, студента без протокола и протоколы с одинаковыми данными под разными именами.</translation>
    </message>
</context>
<context>
    <name>ComparisonCharts</name>
    <message>
        <source>x(t) и x_opt(t)</source>
        <translation>x(t) и x_opt(t)</translation>
    </message>
    <message>
        <source>q(t)</source>
        <translation>q(t)</translation>
    </message>
    <message>
        <source>Ошибка слежения</source>
        <translation>Ошибка слежения</translation>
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
        <translation>%1: x с пробным сигналом</translation>
    </message>
</context>
<context>
    <name>ComparisonWindow</name>
    <message>
        <source>Сравнение методов</source>
        <translation>Сравнение методов</translation>
    </message>
    <message>
        <source>ПУСК</source>
        <translation>ПУСК</translation>
    </message>
    <message>
        <source>Параметры…</source>
        <translation>Параметры…</translation>
    </message>
    <message>
        <source>Сохранить отчёт…</source>
        <translation>Сохранить отчёт…</translation>
    </message>
    <message>
        <source>Сохранять пока нечего: нажмите ПУСК</source>
        <translation>Сохранять пока нечего: нажмите ПУСК</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Сохранить отчёт</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Крупнее</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Мельче</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Обычный размер</translation>
    </message>
    <message>
        <source>Сравнение не открыто: идёт сравнение. Дождитесь его конца или остановите его (Ctrl+.), затем откройте снова.</source>
        <translation>Сравнение не открыто: идёт сравнение. Дождитесь его конца или остановите его (Ctrl+.), затем откройте снова.</translation>
    </message>
    <message>
        <source>Следующий график</source>
        <translation>Следующий график</translation>
    </message>
    <message>
        <source>Предыдущий график</source>
        <translation>Предыдущий график</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>%1: no display to show the window on: %2. To run without a screen, start it with -platform offscreen.</source>
        <translation>%1: нет экрана, на котором показать окно: %2. Чтобы работать без экрана, запустите программу с -platform offscreen.</translation>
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
        <translation>Упражнения</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Справка</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>&lt;p&gt;Страницы справки не найдены: программа установлена не полностью.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Страницы справки не найдены: программа установлена не полностью.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>такого файла нет</source>
        <translation>такого файла нет</translation>
    </message>
    <message>
        <source>файл вне папки справки</source>
        <translation>файл вне папки справки</translation>
    </message>
    <message>
        <source>это папка, а не страница</source>
        <translation>это папка, а не страница</translation>
    </message>
    <message>
        <source>это не обычный файл, а устройство, FIFO или сокет</source>
        <translation>это не обычный файл, а устройство, FIFO или сокет</translation>
    </message>
    <message>
        <source>это не страница справки</source>
        <translation>это не страница справки</translation>
    </message>
    <message>
        <source>Ссылка не открыта: %1 — %2.</source>
        <translation>Ссылка не открыта: %1 — %2.</translation>
    </message>
    <message>
        <source>&lt;p&gt;Папка справки (help) искалась здесь:&lt;/p&gt;</source>
        <translation>&lt;p&gt;Папка справки (help) искалась здесь:&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>KeyTexts</name>
    <message>
        <source>Поиск экстремума: ключ к вариантам</source>
        <translation>Поиск экстремума: ключ к вариантам</translation>
    </message>
    <message>
        <source>максимум</source>
        <translation>максимум</translation>
    </message>
    <message>
        <source>минимум</source>
        <translation>минимум</translation>
    </message>
    <message>
        <source>предел времени</source>
        <translation>предел времени</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Вариант</translation>
    </message>
    <message>
        <source>Экстремум</source>
        <translation>Экстремум</translation>
    </message>
    <message>
        <source>Начальное x</source>
        <translation>Начальное x</translation>
    </message>
    <message>
        <source>X* по проходам</source>
        <translation>X* по проходам</translation>
    </message>
    <message>
        <source>Завершение</source>
        <translation>Завершение</translation>
    </message>
    <message>
        <source>Варианты</source>
        <translation>Варианты</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>cannot load the window module %1: %2</source>
        <translation>не удаётся загрузить модуль окна %1: %2</translation>
    </message>
    <message>
        <source>cannot write the help: %1</source>
        <translation>не удаётся вывести справку: %1</translation>
    </message>
    <message>
        <source>cannot write the version: %1</source>
        <translation>не удаётся вывести версию: %1</translation>
    </message>
    <message>
        <source>cannot write the report: %1</source>
        <translation>не удаётся записать отчёт: %1</translation>
    </message>
    <message>
        <source>cannot make the report: %1</source>
        <translation>не удаётся составить отчёт: %1</translation>
    </message>
    <message>
        <source>the window module %1 was not found; looked for %2</source>
        <translation>модуль окна %1 не найден; искали %2</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>не удаётся прочитать &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is larger than %2 MiB</source>
        <translation>&apos;%1&apos; больше %2 МиБ</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>не хватило памяти</translation>
    </message>
    <message>
        <source>the system refused: %1</source>
        <translation>система отказала: %1</translation>
    </message>
    <message>
        <source>an unknown error</source>
        <translation>неизвестная ошибка</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder, not a protocol</source>
        <translation>&apos;%1&apos; — папка, а не протокол</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a device or a FIFO, not a protocol</source>
        <translation>&apos;%1&apos; — устройство или FIFO, а не протокол</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a regular file</source>
        <translation>&apos;%1&apos; — не обычный файл</translation>
    </message>
    <message>
        <source>the request failed: %1</source>
        <translation>запрос не выполнен: %1</translation>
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
        <translation>Отсчёты метода «%1»</translation>
    </message>
    <message>
        <source>Метод «%1»:</source>
        <translation>Метод «%1»:</translation>
    </message>
    <message>
        <source>Показатели методов</source>
        <translation>Показатели методов</translation>
    </message>
    <message>
        <source>Показатель</source>
        <translation>Показатель</translation>
    </message>
    <message>
        <source>Окончание</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>остановлен</source>
        <translation>остановлен</translation>
    </message>
    <message>
        <source>предел времени</source>
        <translation>предел времени</translation>
    </message>
    <message>
        <source>последний отсчёт при t = %1</source>
        <translation>последний отсчёт при t = %1</translation>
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
        <translation>за %1 с не прочитано ничего: читающая программа остановилась</translation>
    </message>
</context>
<context>
    <name>PacedRun</name>
    <message>
        <source>Остановить прогон</source>
        <translation>Остановить прогон</translation>
    </message>
    <message>
        <source>Esc во время ожидания (темп показа, пауза после прохода); Ctrl+. или Ctrl+Break в любой момент прогона, и в окне сообщения тоже</source>
        <translation>Esc во время ожидания (темп показа, пауза после прохода); Ctrl+. или Ctrl+Break в любой момент прогона, и в окне сообщения тоже</translation>
    </message>
    <message>
        <source>Прогон начнётся сам, когда закончится прогон в окне «%1».</source>
        <translation>Прогон начнётся сам, когда закончится прогон в окне «%1».</translation>
    </message>
</context>
<context>
    <name>PassReview</name>
    <message>
        <source>Предыдущий проход</source>
        <translation>Предыдущий проход</translation>
    </message>
    <message>
        <source>Следующий проход</source>
        <translation>Следующий проход</translation>
    </message>
</context>
<context>
    <name>PerturbationCharts</name>
    <message>
        <source>x, x̂ и x_opt по времени t</source>
        <translation>x, x̂ и x_opt по времени t</translation>
    </message>
    <message>
        <source>q по времени t</source>
        <translation>q по времени t</translation>
    </message>
    <message>
        <source>η (после ФВЧ) и ξ (после демодуляции) по времени t</source>
        <translation>η (после ФВЧ) и ξ (после демодуляции) по времени t</translation>
    </message>
</context>
<context>
    <name>PreviousRunOverlay</name>
    <message>
        <source>Предыдущий прогон</source>
        <translation>Предыдущий прогон</translation>
    </message>
    <message>
        <source>предыдущий прогон</source>
        <translation>предыдущий прогон</translation>
    </message>
</context>
<context>
    <name>ProtocolCheck</name>
    <message>
        <source>настройки</source>
        <translation>настройки</translation>
    </message>
    <message>
        <source>проход %1</source>
        <translation>проход %1</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>строка %1</translation>
    </message>
    <message>
        <source>окно %1</source>
        <translation>окно %1</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>нет</translation>
    </message>
    <message numerus="yes">
        <source>%n проход(ов)</source>
        <translation>
            <numerusform>%n проход</numerusform>
            <numerusform>%n прохода</numerusform>
            <numerusform>%n проходов</numerusform>
        </translation>
    </message>
    <message>
        <source>Код проверки:</source>
        <translation>Код проверки:</translation>
    </message>
    <message>
        <source>Код печатает команда:</source>
        <translation>Код печатает команда:</translation>
    </message>
    <message>
        <source>страница не несёт данных протокола: это отчёт, а не протокол (без варианта, студента и группы)</source>
        <translation>страница не несёт данных протокола: это отчёт, а не протокол (без варианта, студента и группы)</translation>
    </message>
    <message>
        <source>это не протокол: ни JSON прогона, ни страница HTML протокола</source>
        <translation>это не протокол: ни JSON прогона, ни страница HTML протокола</translation>
    </message>
    <message>
        <source>протокол обрывается: его данные не дописаны до конца</source>
        <translation>протокол обрывается: его данные не дописаны до конца</translation>
    </message>
    <message>
        <source>это не протокол: данные не читаются как JSON (%1, символ %2)</source>
        <translation>это не протокол: данные не читаются как JSON (%1, символ %2)</translation>
    </message>
    <message>
        <source>это не протокол: нет настроек и проходов прогона</source>
        <translation>это не протокол: нет настроек и проходов прогона</translation>
    </message>
    <message>
        <source>протокол прогона, остановленного до срока, не проверяется: его не повторить</source>
        <translation>протокол прогона, остановленного до срока, не проверяется: его не повторить</translation>
    </message>
    <message>
        <source>настройки протокола: %1</source>
        <translation>настройки протокола: %1</translation>
    </message>
    <message>
        <source>Протокол не подтверждён: настройки не те, что у варианта %1: изменено после варианта в протоколе %2, при проверке %3</source>
        <translation>Протокол не подтверждён: настройки не те, что у варианта %1: изменено после варианта в протоколе %2, при проверке %3</translation>
    </message>
    <message>
        <source>Протокол не подтверждён: %1: в протоколе %2, при проверке %3</source>
        <translation>Протокол не подтверждён: %1: в протоколе %2, при проверке %3</translation>
    </message>
    <message>
        <source>Протокол не подтверждён: строка %1 данных: в протоколе %2, а программа пишет это число как %3</source>
        <translation>Протокол не подтверждён: строка %1 данных: в протоколе %2, а программа пишет это число как %3</translation>
    </message>
    <message>
        <source>(протокол сделан версией %1 программы, это версия %2)</source>
        <translation>(протокол сделан версией %1 программы, это версия %2)</translation>
    </message>
    <message>
        <source>вариант %1</source>
        <translation>вариант %1</translation>
    </message>
    <message>
        <source>вариант %1 (изменено после варианта: %2)</source>
        <translation>вариант %1 (изменено после варианта: %2)</translation>
    </message>
    <message>
        <source>Протокол подтверждён</source>
        <translation>Протокол подтверждён</translation>
    </message>
    <message>
        <source>комментарий «%1»</source>
        <translation>комментарий «%1»</translation>
    </message>
    <message>
        <source>скрипт</source>
        <translation>скрипт</translation>
    </message>
    <message>
        <source>элемент &lt;%1&gt;</source>
        <translation>элемент &lt;%1&gt;</translation>
    </message>
    <message>
        <source>второй элемент данных</source>
        <translation>второй элемент данных</translation>
    </message>
    <message>
        <source>комментарий</source>
        <translation>комментарий</translation>
    </message>
    <message>
        <source>абзац %1</source>
        <translation>абзац %1</translation>
    </message>
    <message>
        <source>рисунок %1</source>
        <translation>рисунок %1</translation>
    </message>
    <message>
        <source>заголовок таблицы</source>
        <translation>заголовок таблицы</translation>
    </message>
    <message>
        <source>столбец %1</source>
        <translation>столбец %1</translation>
    </message>
    <message>
        <source>начало страницы</source>
        <translation>начало страницы</translation>
    </message>
    <message>
        <source>без подписи</source>
        <translation>без подписи</translation>
    </message>
    <message>
        <source>добавлено: %1</source>
        <translation>добавлено: %1</translation>
    </message>
    <message>
        <source>заголовок страницы</source>
        <translation>заголовок страницы</translation>
    </message>
    <message>
        <source>Протокол не подтверждён: %1</source>
        <translation>Протокол не подтверждён: %1</translation>
    </message>
    <message>
        <source>на странице: %1: в протоколе %2, при проверке %3</source>
        <translation>на странице: %1: в протоколе %2, при проверке %3</translation>
    </message>
    <message>
        <source>рисунок %1 «%2» нарисован не по данным этого прогона</source>
        <translation>рисунок %1 «%2» нарисован не по данным этого прогона</translation>
    </message>
    <message>
        <source>заголовок «%1»</source>
        <translation>заголовок «%1»</translation>
    </message>
    <message>
        <source>абзац «%1»</source>
        <translation>абзац «%1»</translation>
    </message>
    <message>
        <source>подпись рисунка «%1»</source>
        <translation>подпись рисунка «%1»</translation>
    </message>
    <message>
        <source>на бумаге после конца протокола: в протоколе «%1», при проверке нет</source>
        <translation>на бумаге после конца протокола: в протоколе «%1», при проверке нет</translation>
    </message>
    <message>
        <source>на бумаге: %1: в протоколе «%2», при проверке «%3»</source>
        <translation>на бумаге: %1: в протоколе «%2», при проверке «%3»</translation>
    </message>
    <message>
        <source>это не протокол: PDF не читается (%1)</source>
        <translation>это не протокол: PDF не читается (%1)</translation>
    </message>
    <message>
        <source>PDF не несёт данных протокола: это отчёт, а не протокол (без варианта, студента и группы)</source>
        <translation>PDF не несёт данных протокола: это отчёт, а не протокол (без варианта, студента и группы)</translation>
    </message>
    <message>
        <source>на странице есть то, чего программа не пишет: %1</source>
        <translation>на странице есть то, чего программа не пишет: %1</translation>
    </message>
    <message>
        <source>в данных ключ «%1» записан дважды (символ %2)</source>
        <translation>в данных ключ «%1» записан дважды (символ %2)</translation>
    </message>
    <message>
        <source>страница и данные</source>
        <translation>страница и данные</translation>
    </message>
    <message>
        <source>бумага и данные</source>
        <translation>бумага и данные</translation>
    </message>
    <message>
        <source>данные</source>
        <translation>данные</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Неизвестный параметр «%1».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Неизвестные параметры: %1.</translation>
    </message>
</context>
<context>
    <name>RunStatus</name>
    <message>
        <source>Состояние прогона в окне</source>
        <translation>Состояние прогона в окне</translation>
    </message>
    <message>
        <source>проход %1 из %2</source>
        <translation>проход %1 из %2</translation>
    </message>
    <message>
        <source>прогон прерван: %1</source>
        <translation>прогон прерван: %1</translation>
    </message>
    <message>
        <source>прогон остановлен</source>
        <translation>прогон остановлен</translation>
    </message>
    <message>
        <source>прогон завершён: предел времени</source>
        <translation>прогон завершён: предел времени</translation>
    </message>
</context>
<context>
    <name>RunTexts</name>
    <message>
        <source>№</source>
        <translation>№</translation>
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
        <translation>это хорошо</translation>
    </message>
    <message>
        <source>это плохо</source>
        <translation>это плохо</translation>
    </message>
    <message>
        <source>DETERM Matr_M:</source>
        <translation>DETERM Matr_M:</translation>
    </message>
    <message>
        <source>См. результат Matr_M*Obrat_M</source>
        <translation>См. результат Matr_M*Obrat_M</translation>
    </message>
    <message>
        <source>Прогон дошёл до предела времени.</source>
        <translation>Прогон дошёл до предела времени.</translation>
    </message>
    <message>
        <source>Прогон прерван ошибкой:</source>
        <translation>Прогон прерван ошибкой:</translation>
    </message>
    <message>
        <source>Прогон поиска экстремума</source>
        <translation>Прогон поиска экстремума</translation>
    </message>
    <message>
        <source>Поиск экстремума: отчёт о прогоне</source>
        <translation>Поиск экстремума: отчёт о прогоне</translation>
    </message>
    <message>
        <source>Настройки: %1</source>
        <translation>Настройки: %1</translation>
    </message>
    <message>
        <source>Сообщения: %1</source>
        <translation>Сообщения: %1</translation>
    </message>
    <message>
        <source>да</source>
        <translation>да</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Дата:</translation>
    </message>
    <message>
        <source>Окончание прогона</source>
        <translation>Окончание прогона</translation>
    </message>
    <message>
        <source>Проход %1</source>
        <translation>Проход %1</translation>
    </message>
    <message>
        <source>Исходные значения</source>
        <translation>Исходные значения</translation>
    </message>
    <message>
        <source>Определитель Matr_M:</source>
        <translation>Определитель Matr_M:</translation>
    </message>
    <message>
        <source>Результат перемножения матриц</source>
        <translation>Результат перемножения матриц</translation>
    </message>
    <message>
        <source>Сообщение:</source>
        <translation>Сообщение:</translation>
    </message>
    <message>
        <source>Ошибка:</source>
        <translation>Ошибка:</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Графики</translation>
    </message>
    <message>
        <source>вычислен для отчёта, в прогоне окно не показывалось</source>
        <translation>вычислен для отчёта, в прогоне окно не показывалось</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Коэффициент детерминации R²</source>
        <translation>Коэффициент детерминации R²</translation>
    </message>
    <message>
        <source>Стандартное отклонение остатков σ</source>
        <translation>Стандартное отклонение остатков σ</translation>
    </message>
    <message>
        <source>Остаточная сумма квадратов</source>
        <translation>Остаточная сумма квадратов</translation>
    </message>
    <message>
        <source>Стандартная ошибка %1</source>
        <translation>Стандартная ошибка %1</translation>
    </message>
    <message>
        <source>Число обусловленности</source>
        <translation>Число обусловленности</translation>
    </message>
    <message>
        <source>не определено</source>
        <translation>не определено</translation>
    </message>
    <message>
        <source>Поиск экстремума</source>
        <translation>Поиск экстремума</translation>
    </message>
    <message>
        <source>Программа:</source>
        <translation>Программа:</translation>
    </message>
    <message>
        <source>Версия:</source>
        <translation>Версия:</translation>
    </message>
    <message>
        <source>ru_RU</source>
        <extracomment>The locale whose month and day names the report&apos;s date uses.</extracomment>
        <translation>ru_RU</translation>
    </message>
    <message>
        <source>стр. %1 из %2</source>
        <translation>стр. %1 из %2</translation>
    </message>
    <message>
        <source>Надёжность</source>
        <translation>Надёжность</translation>
    </message>
    <message>
        <source>Ошибка слежения x* − x_opt</source>
        <translation>Ошибка слежения x* − x_opt</translation>
    </message>
    <message>
        <source>Изменено</source>
        <translation>Изменено</translation>
    </message>
    <message>
        <source>Прогон остановлен.</source>
        <translation>Прогон остановлен.</translation>
    </message>
    <message>
        <source>Сводка прогона</source>
        <translation>Сводка прогона</translation>
    </message>
    <message>
        <source>Проход</source>
        <translation>Проход</translation>
    </message>
    <message>
        <source>± ст. ошибка</source>
        <translation>± ст. ошибка</translation>
    </message>
    <message>
        <source>x* − x_opt</source>
        <translation>x* − x_opt</translation>
    </message>
    <message>
        <source>надёжно</source>
        <translation>надёжно</translation>
    </message>
    <message>
        <source>ненадёжно</source>
        <translation>ненадёжно</translation>
    </message>
    <message>
        <source>X* по проходам и истинный экстремум x_opt</source>
        <translation>X* по проходам и истинный экстремум x_opt</translation>
    </message>
    <message>
        <source>проход</source>
        <translation>проход</translation>
    </message>
    <message>
        <source>x_opt в конце прохода</source>
        <translation>x_opt в конце прохода</translation>
    </message>
    <message>
        <source>Прогон поиска экстремума поисковым сигналом</source>
        <translation>Прогон поиска экстремума поисковым сигналом</translation>
    </message>
    <message>
        <source>Метод поиска поисковым сигналом в этом окне не запускается: кнопка ПУСК ведёт поиск по параболе. Выберите метод «по параболе» в настройках или откройте пункт «Сравнение методов» в меню окна: там метод поискового сигнала идёт рядом с методом параболы, на том же объекте.</source>
        <translation>Метод поиска поисковым сигналом в этом окне не запускается: кнопка ПУСК ведёт поиск по параболе. Выберите метод «по параболе» в настройках или откройте пункт «Сравнение методов» в меню окна: там метод поискового сигнала идёт рядом с методом параболы, на том же объекте.</translation>
    </message>
    <message>
        <source>Сравнение методов поиска экстремума</source>
        <translation>Сравнение методов поиска экстремума</translation>
    </message>
    <message>
        <source>Отсчётов</source>
        <translation>Отсчётов</translation>
    </message>
    <message>
        <source>Время установления</source>
        <translation>Время установления</translation>
    </message>
    <message>
        <source>СКО ошибки слежения (вторая половина)</source>
        <translation>СКО ошибки слежения (вторая половина)</translation>
    </message>
    <message>
        <source>Потери на поиск</source>
        <translation>Потери на поиск</translation>
    </message>
    <message>
        <source>Студент:</source>
        <translation>Студент:</translation>
    </message>
    <message>
        <source>Группа:</source>
        <translation>Группа:</translation>
    </message>
    <message>
        <source>Вариант:</source>
        <translation>Вариант:</translation>
    </message>
    <message>
        <source>изменено: %1</source>
        <translation>изменено: %1</translation>
    </message>
    <message>
        <source>вариант %1</source>
        <translation>вариант %1</translation>
    </message>
    <message>
        <source>Выводы</source>
        <translation>Выводы</translation>
    </message>
    <message>
        <source>ненадёжно: X* обращения по Жордану не подтверждён устойчивым решением</source>
        <translation>ненадёжно: X* обращения по Жордану не подтверждён устойчивым решением</translation>
    </message>
    <message>
        <source>X* обращения по Жордану</source>
        <translation>X* обращения по Жордану</translation>
    </message>
    <message>
        <source>Участок времени</source>
        <translation>Участок времени</translation>
    </message>
    <message>
        <source>Вход удержан с t</source>
        <translation>Вход удержан с t</translation>
    </message>
    <message>
        <source>Усреднение: предсказание и прогон</source>
        <translation>Усреднение: предсказание и прогон</translation>
    </message>
    <message>
        <source>предсказано</source>
        <translation>предсказано</translation>
    </message>
    <message>
        <source>по прогону</source>
        <translation>по прогону</translation>
    </message>
    <message>
        <source>|G| инерционного звена на частоте ω</source>
        <translation>|G| инерционного звена на частоте ω</translation>
    </message>
    <message>
        <source>arg G, рад</source>
        <translation>arg G, рад</translation>
    </message>
    <message>
        <source>|H| ФВЧ на частоте ω</source>
        <translation>|H| ФВЧ на частоте ω</translation>
    </message>
    <message>
        <source>arg H, рад</source>
        <translation>arg H, рад</translation>
    </message>
    <message>
        <source>Ошибка фазы θ = φ + arg G + arg H, рад</source>
        <translation>Ошибка фазы θ = φ + arg G + arg H, рад</translation>
    </message>
    <message>
        <source>Скорость сходимости λ</source>
        <translation>Скорость сходимости λ</translation>
    </message>
    <message>
        <source>Запаздывание за дрейфом −v/λ</source>
        <translation>Запаздывание за дрейфом −v/λ</translation>
    </message>
    <message>
        <source>X* устойчивого решения (QR)</source>
        <translation>X* устойчивого решения (QR)</translation>
    </message>
</context>
<context>
    <name>SaveActions</name>
    <message>
        <source>Файл не сохранён: %1
%2</source>
        <translation>Файл не сохранён: %1
%2</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Сохранить выборку…</source>
        <translation>Сохранить выборку…</translation>
    </message>
    <message>
        <source>Сохранить отчёт…</source>
        <translation>Сохранить отчёт…</translation>
    </message>
    <message>
        <source>Сохранить изображение…</source>
        <translation>Сохранить изображение…</translation>
    </message>
    <message>
        <source>Показать всё</source>
        <translation>Показать всё</translation>
    </message>
    <message>
        <source>Сохранять пока нечего: нажмите ПУСК</source>
        <translation>Сохранять пока нечего: нажмите ПУСК</translation>
    </message>
    <message>
        <source>График %1</source>
        <translation>График %1</translation>
    </message>
    <message>
        <source>Сохранить выборку</source>
        <translation>Сохранить выборку</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>Таблицы CSV (*.csv)</translation>
    </message>
    <message>
        <source>Сохранить изображение</source>
        <translation>Сохранить изображение</translation>
    </message>
    <message>
        <source>Изображения PNG (*.png);;Рисунки SVG (*.svg)</source>
        <translation>Изображения PNG (*.png);;Рисунки SVG (*.svg)</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Сохранить отчёт</translation>
    </message>
    <message>
        <source>Страницы HTML (*.html *.htm);;Документы PDF (*.pdf)</source>
        <translation>Страницы HTML (*.html *.htm);;Документы PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>SettingCaptions</name>
    <message>
        <source>Начальное x</source>
        <translation>Начальное x</translation>
    </message>
    <message>
        <source>Пробный шаг</source>
        <translation>Пробный шаг</translation>
    </message>
    <message>
        <source>Порог</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>Доля шага</source>
        <translation>Доля шага</translation>
    </message>
    <message>
        <source>Шаг по времени</source>
        <translation>Шаг по времени</translation>
    </message>
    <message>
        <source>Предел времени</source>
        <translation>Предел времени</translation>
    </message>
    <message>
        <source>Отсчётов за проход</source>
        <translation>Отсчётов за проход</translation>
    </message>
    <message>
        <source>Пауза после прохода</source>
        <translation>Пауза после прохода</translation>
    </message>
    <message>
        <source>мс</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Статическая характеристика u = A·x² + B·x + C</source>
        <translation>Статическая характеристика u = A·x² + B·x + C</translation>
    </message>
    <message>
        <source>Инерционное звено</source>
        <translation>Инерционное звено</translation>
    </message>
    <message>
        <source>Шум измерения σ</source>
        <translation>Шум измерения σ</translation>
    </message>
    <message>
        <source>Начальное число генератора</source>
        <translation>Начальное число генератора</translation>
    </message>
    <message>
        <source>С сообщениями</source>
        <translation>С сообщениями</translation>
    </message>
    <message>
        <source>да</source>
        <translation>да</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>без инерционного звена</source>
        <translation>без инерционного звена</translation>
    </message>
    <message>
        <source>Дрейф экстремума</source>
        <translation>Дрейф экстремума</translation>
    </message>
    <message>
        <source>ед. x на ед. времени</source>
        <translation>ед. x на ед. времени</translation>
    </message>
    <message>
        <source>Темп показа</source>
        <translation>Темп показа</translation>
    </message>
    <message>
        <source>по параболе</source>
        <translation>по параболе</translation>
    </message>
    <message>
        <source>поисковым сигналом</source>
        <translation>поисковым сигналом</translation>
    </message>
    <message>
        <source>максимум</source>
        <translation>максимум</translation>
    </message>
    <message>
        <source>минимум</source>
        <translation>минимум</translation>
    </message>
    <message>
        <source>Метод поиска</source>
        <translation>Метод поиска</translation>
    </message>
    <message>
        <source>Амплитуда поискового сигнала</source>
        <translation>Амплитуда поискового сигнала</translation>
    </message>
    <message>
        <source>ед. x</source>
        <translation>ед. x</translation>
    </message>
    <message>
        <source>Частота поискового сигнала</source>
        <translation>Частота поискового сигнала</translation>
    </message>
    <message>
        <source>рад на ед. времени</source>
        <translation>рад на ед. времени</translation>
    </message>
    <message>
        <source>Коэффициент усиления интегратора</source>
        <translation>Коэффициент усиления интегратора</translation>
    </message>
    <message>
        <source>Частота среза ФВЧ</source>
        <translation>Частота среза ФВЧ</translation>
    </message>
    <message>
        <source>Частота среза ФНЧ</source>
        <translation>Частота среза ФНЧ</translation>
    </message>
    <message>
        <source>Фаза демодуляции</source>
        <translation>Фаза демодуляции</translation>
    </message>
    <message>
        <source>рад</source>
        <translation>рад</translation>
    </message>
    <message>
        <source>Искать</source>
        <translation>Искать</translation>
    </message>
    <message>
        <source>Допуск установления</source>
        <translation>Допуск установления</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Вариант</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Студент</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>обращение по Жордану</source>
        <translation>обращение по Жордану</translation>
    </message>
    <message>
        <source>QR-разложение</source>
        <translation>QR-разложение</translation>
    </message>
    <message>
        <source>явным методом Эйлера</source>
        <translation>явным методом Эйлера</translation>
    </message>
    <message>
        <source>точно, вход постоянен на шаге</source>
        <translation>точно, вход постоянен на шаге</translation>
    </message>
    <message>
        <source>Интегрирование инерционного звена</source>
        <translation>Интегрирование инерционного звена</translation>
    </message>
    <message>
        <source>Решение нормальных уравнений</source>
        <translation>Решение нормальных уравнений</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>x at the start of the run</source>
        <translation>x в начале прогона</translation>
    </message>
    <message>
        <source>added to the first pass&apos;s step</source>
        <translation>прибавляется к шагу первого прохода</translation>
    </message>
    <message>
        <source>forward threshold: x moves toward x* only when x* - x is not below it</source>
        <translation>порог движения вперёд: x движется к x*, только когда x* - x не меньше порога</translation>
    </message>
    <message>
        <source>time per sample, also the plant&apos;s integration step</source>
        <translation>время на отсчёт, оно же шаг интегрирования объекта</translation>
    </message>
    <message>
        <source>a pass starts only while t is not above it</source>
        <translation>проход начинается, только пока t не больше предела</translation>
    </message>
    <message>
        <source>samples per pass (rows of the table)</source>
        <translation>отсчётов за проход (строк таблицы)</translation>
    </message>
    <message>
        <source>a pass needs at least 3 samples for 3 coefficients</source>
        <translation>на 3 коэффициента проходу нужно не меньше 3 отсчётов</translation>
    </message>
    <message>
        <source>pause after each pass, in milliseconds</source>
        <translation>пауза после каждого прохода, в миллисекундах</translation>
    </message>
    <message>
        <source>static characteristic u = A*x^2 + B*x + C</source>
        <translation>статическая характеристика u = A·x² + B·x + C</translation>
    </message>
    <message>
        <source>the seed of the noise: the same seed gives the same run</source>
        <translation>начальное число генератора шума: одно и то же число даёт один и тот же прогон</translation>
    </message>
    <message>
        <source>the boxes after the inversion and after each pass</source>
        <translation>окна сообщений после обращения матрицы и после каждого прохода</translation>
    </message>
    <message>
        <source>a number from %1 to %2</source>
        <translation>число от %1 до %2</translation>
    </message>
    <message>
        <source>a number above %1, up to %2</source>
        <translation>число больше %1, но не больше %2</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>целое число от %1 до %2</translation>
    </message>
    <message>
        <source>three numbers A,B,C, each from %1 to %2</source>
        <translation>три числа A,B,C, каждое от %1 до %2</translation>
    </message>
    <message>
        <source>four numbers D3,D2,D1,D0, each from %1 to %2, D3 not 0, or off</source>
        <translation>четыре числа D3,D2,D1,D0, каждое от %1 до %2, D3 не 0, или off</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true или false</translation>
    </message>
    <message>
        <source>--%1: %2, not %3</source>
        <translation>--%1: %2, а не %3</translation>
    </message>
    <message>
        <source>unknown setting &apos;%1&apos;</source>
        <translation>неизвестная настройка &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the number %1</source>
        <translation>число %1</translation>
    </message>
    <message>
        <source>the string &quot;%1&quot;</source>
        <translation>строка &quot;%1&quot;</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>массив</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>объект</translation>
    </message>
    <message>
        <source>an array holding %1</source>
        <translation>массив, в котором %1</translation>
    </message>
    <message>
        <source>%1; %2 (default %3)</source>
        <translation>%1; %2 (по умолчанию %3)</translation>
    </message>
    <message>
        <source>the settings file is not a JSON object: %1</source>
        <translation>файл настроек не объект JSON: %1</translation>
    </message>
    <message>
        <source>the settings file is not a JSON object but an array</source>
        <translation>файл настроек не объект JSON, а массив</translation>
    </message>
    <message>
        <source>%1: true or false</source>
        <translation>%1: true или false</translation>
    </message>
    <message>
        <source>the run would take more than %1 samples; shorten --time-limit, or lengthen --time-step or shorten --samples</source>
        <translation>прогон занял бы больше %1 отсчётов; уменьшите --time-limit, увеличьте --time-step или уменьшите --samples</translation>
    </message>
    <message>
        <source>x grows by this share of the step with each sample</source>
        <translation>x растёт на эту долю шага с каждым отсчётом</translation>
    </message>
    <message>
        <source>the lag after the static characteristic: D3*q&apos;&apos;&apos; + D2*q&apos;&apos; + D1*q&apos; + D0*q = u; without it q = u</source>
        <translation>инерционное звено после статической характеристики: D3·q‴ + D2·q″ + D1·q′ + D0·q = u; без него q = u</translation>
    </message>
    <message>
        <source>the measured q is the plant&apos;s q plus this times a random number, about normal with mean 0 and variance 1</source>
        <translation>измеренное q — это q объекта плюс это число, умноженное на случайное, распределённое почти нормально со средним 0 и дисперсией 1</translation>
    </message>
    <message>
        <source>each number from %1 to %2</source>
        <translation>каждое число от %1 до %2</translation>
    </message>
    <message>
        <source>each number from %1 to %2, D3 not 0</source>
        <translation>каждое число от %1 до %2, D3 не 0</translation>
    </message>
    <message>
        <source>a number from %1 to %2, not 0</source>
        <translation>число от %1 до %2, не 0</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 или %2</translation>
    </message>
    <message>
        <source>%1, written with &apos;.&apos; before the fraction and without a thousands separator, not %2</source>
        <translation>%1, с «.» перед дробной частью и без разделителя тысяч, а не %2</translation>
    </message>
    <message>
        <source>%1, written with &apos;%2&apos; or &apos;.&apos; before the fraction and without a thousands separator, not %3</source>
        <translation>%1, с «%2» или «.» перед дробной частью и без разделителя тысяч, а не %3</translation>
    </message>
    <message>
        <source>%1, not %2</source>
        <translation>%1, а не %2</translation>
    </message>
    <message>
        <source>the characteristic moves along x at this speed: u = A*(x - v*t)^2 + B*(x - v*t) + C, its top at -B/(2A) + v*t</source>
        <translation>характеристика движется вдоль x с этой скоростью v: u = A·(x − v·t)² + B·(x − v·t) + C, её вершина в −B/(2A) + v·t</translation>
    </message>
    <message>
        <source>in the window, the wait after each sample, so that a class sees the samples arrive one by one (Esc stops the run); a run without a window ignores it</source>
        <translation>в окне: ожидание после каждого отсчёта, чтобы класс видел, как отсчёты приходят один за другим (Esc останавливает прогон); прогон без окна идёт без ожидания</translation>
    </message>
    <message>
        <source>the run would take more than %1 samples; shorten «%2», or lengthen «%3» or shorten «%4»</source>
        <translation>прогон занял бы больше %1 отсчётов; уменьшите «%2», увеличьте «%3» или уменьшите «%4»</translation>
    </message>
    <message>
        <source>%1, written without a thousands separator, not %2</source>
        <translation>%1, без разделителя тысяч, а не %2</translation>
    </message>
    <message>
        <source>how the run searches: fit, a parabola fitted to each pass&apos;s samples; perturbation, a sinusoidal search signal, synchronous detection and an integrator</source>
        <translation>как прогон ищет экстремум: по параболе — парабола по отсчётам каждого прохода; поисковым сигналом — синусоидальный поисковый сигнал, синхронное детектирование и интегратор</translation>
    </message>
    <message>
        <source>perturbation method: a, the input is x = x-hat + a*sin(omega*t); the search signal costs about |A|*a^2/2 of the output</source>
        <translation>метод поискового сигнала: a, вход x = x̂ + a·sin(ω·t); поисковый сигнал стоит около |A|·a²/2 выхода за единицу времени</translation>
    </message>
    <message>
        <source>perturbation method: omega of the search signal; keep many samples per period, omega*time-step well below pi</source>
        <translation>метод поискового сигнала: частота ω поискового сигнала; на период нужно много отсчётов, ω·τ много меньше π (τ — шаг по времени)</translation>
    </message>
    <message>
        <source>perturbation method: k_i, x-hat moves by k_i*time-step*xi per sample; x-hat converges at the rate k_i*a*|A|, to be kept well below the high-pass cutoff (the defaults give 0.05 against 0.2); far too large a gain makes the run unstable</source>
        <translation>метод поискового сигнала: k_i, за отсчёт x̂ сдвигается на k_i·τ·ξ (τ — шаг по времени); x̂ сходится со скоростью λ = k_i·a·|A|, которая должна быть много меньше частоты среза ФВЧ ω_h (по умолчанию вчетверо меньше); слишком большой коэффициент делает прогон неустойчивым</translation>
    </message>
    <message>
        <source>perturbation method: omega_h, the cutoff of the high-pass filter that takes the mean out of q; well below the frequency</source>
        <translation>метод поискового сигнала: ω_h, частота среза фильтра верхних частот, убирающего среднее из q; много меньше частоты ω поискового сигнала</translation>
    </message>
    <message>
        <source>perturbation method: omega_l, the cutoff of the low-pass filter after the demodulation; 0 for no filter</source>
        <translation>метод поискового сигнала: ω_l, частота среза фильтра нижних частот после демодуляции; 0 — без фильтра</translation>
    </message>
    <message>
        <source>perturbation method: phi, the product is eta*sin(omega*t - phi); it takes back the phase the lag adds at the frequency (the default lag delays q by 1 unit of time: 1 radian at omega 1)</source>
        <translation>метод поискового сигнала: φ, произведение η·sin(ω·t − φ); возмещает сдвиг фазы инерционного звена на частоте поискового сигнала (звено по умолчанию задерживает q на 1 ед. времени: 1 рад при ω = 1)</translation>
    </message>
    <message>
        <source>more than a turn either way</source>
        <translation>больше оборота в обе стороны</translation>
    </message>
    <message>
        <source>perturbation method: the extremum sought, the maximum (x-hat climbs the characteristic) or the minimum</source>
        <translation>метод поискового сигнала: искомый экстремум, максимум (x̂ поднимается по характеристике) или минимум</translation>
    </message>
    <message>
        <source>comparison of the methods: an estimate has settled once it stays this close to x_opt</source>
        <translation>сравнение методов: оценка вершины установилась, когда она больше не отходит от x_opt дальше этого допуска</translation>
    </message>
    <message>
        <source>the run would take more than %1 samples; shorten --time-limit or lengthen --time-step</source>
        <translation>прогон занял бы больше %1 отсчётов; уменьшите --time-limit или увеличьте --time-step</translation>
    </message>
    <message>
        <source>the run would take more than %1 samples; shorten «%2» or lengthen «%3»</source>
        <translation>прогон занял бы больше %1 отсчётов; уменьшите «%2» или увеличьте «%3»</translation>
    </message>
    <message>
        <source>the lab work&apos;s variant: fixes the plant, the start x, the noise and its seed (the lab sheet has the rule); 0 for none; settings given after it change what it fixed</source>
        <translation>вариант лабораторной работы: задаёт объект, начальное x, шум и начальное число генератора (правило — в справке); 0 — без варианта; настройки, заданные после него, меняют то, что он задал</translation>
    </message>
    <message>
        <source>who did the lab work, for the protocol&apos;s head; changes no number of the run</source>
        <translation>кто выполнил лабораторную работу, для шапки протокола; не меняет ни одного числа прогона</translation>
    </message>
    <message>
        <source>the student&apos;s group, for the protocol&apos;s head; changes no number of the run</source>
        <translation>группа студента, для шапки протокола; не меняет ни одного числа прогона</translation>
    </message>
    <message>
        <source>a text of at most %1 characters, without control or bidi characters</source>
        <translation>текст не длиннее %1 знаков, без управляющих символов и символов направления письма</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>пусто</translation>
    </message>
    <message>
        <source>how the lag advances over a time step: euler, the explicit Euler step; exact, the lag&apos;s own solution with the input held over the step</source>
        <translation>как звено проходит шаг по времени: явным методом Эйлера — явный шаг Эйлера; точно — решение уравнения звена при входе, постоянном на шаге</translation>
    </message>
    <message>
        <source>fit method: the x* each pass steps toward; jordan, the normal equations&apos; matrix inverted by Jordan elimination; qr, the least squares solved by a QR decomposition in a centred basis, sound where the inversion loses its digits</source>
        <translation>метод параболы: по какому x* делается шаг; обращение по Жордану — матрица нормальных уравнений обращается по Жордану; QR-разложение — задача наименьших квадратов решается QR-разложением в центрированном базисе, устойчиво там, где обращение теряет цифры</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Файлы настроек (*.json);;Все файлы (*)</source>
        <translation>Файлы настроек (*.json);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Настройки прогона</source>
        <translation>Настройки прогона</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Открыть…</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Сохранить…</translation>
    </message>
    <message>
        <source>Открыть настройки</source>
        <translation>Открыть настройки</translation>
    </message>
    <message>
        <source>Файл не прочитан: %1
%2</source>
        <translation>Файл не прочитан: %1
%2</translation>
    </message>
    <message>
        <source>Сохранить настройки</source>
        <translation>Сохранить настройки</translation>
    </message>
    <message>
        <source>not a regular file but a device, a FIFO or a socket</source>
        <translation>не обычный файл, а устройство, канал FIFO или сокет</translation>
    </message>
    <message>
        <source>the settings file is larger than %1 MiB</source>
        <translation>файл настроек больше %1 МиБ</translation>
    </message>
    <message>
        <source>без инерционного звена</source>
        <translation>без инерционного звена</translation>
    </message>
    <message>
        <source>a folder, not a settings file</source>
        <translation>это папка, а не файл настроек</translation>
    </message>
    <message>
        <source>Поиск поисковым сигналом</source>
        <translation>Поиск поисковым сигналом</translation>
    </message>
    <message>
        <source>Сравнение методов</source>
        <translation>Сравнение методов</translation>
    </message>
    <message>
        <source>Поиск по параболе</source>
        <translation>Поиск по параболе</translation>
    </message>
    <message>
        <source>Лабораторная работа</source>
        <translation>Лабораторная работа</translation>
    </message>
</context>
<context>
    <name>Sweep</name>
    <message>
        <source>at most %1 runs, not %2</source>
        <translation>не более %1 прогонов, а не %2</translation>
    </message>
    <message>
        <source>STEP: a number, not &apos;%1&apos;</source>
        <translation>ШАГ: число, а не &apos;%1&apos;</translation>
    </message>
    <message>
        <source>FROM and TO: at most %1 significant digits each, not &apos;%2&apos;</source>
        <translation>ОТ и ДО: не более %1 значащих цифр в каждом, а не &apos;%2&apos;</translation>
    </message>
    <message>
        <source>STEP: a number that is not zero, not &apos;%1&apos;</source>
        <translation>ШАГ: число, отличное от нуля, а не &apos;%1&apos;</translation>
    </message>
    <message>
        <source>at most %1 runs, not more</source>
        <translation>не более %1 прогонов</translation>
    </message>
    <message>
        <source>FROM, TO and STEP at most %1 digits apart in their places, not &apos;%2&apos;</source>
        <translation>ОТ, ДО и ШАГ с разрядами, отстоящими не более чем на %1 цифр, а не &apos;%2&apos;</translation>
    </message>
    <message>
        <source>STEP: a number that leads from %1 to %2, not &apos;%3&apos;</source>
        <translation>ШАГ: число, ведущее от %1 к %2, а не &apos;%3&apos;</translation>
    </message>
    <message>
        <source>NAME=VALUES, the values a list a,b,c or FROM:TO:STEP, not &apos;%1&apos;</source>
        <translation>ИМЯ=ЗНАЧЕНИЯ, значения — список a,b,c или ОТ:ДО:ШАГ, а не &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the name of a setting that is a number (%1), not &apos;%2&apos;</source>
        <translation>имя настройки-числа (%1), а не &apos;%2&apos;</translation>
    </message>
    <message>
        <source>FROM:TO:STEP, not &apos;%1&apos;</source>
        <translation>ОТ:ДО:ШАГ, а не &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>SweepTexts</name>
    <message>
        <source>Серия прогонов по настройке %1</source>
        <translation>Серия прогонов по настройке %1</translation>
    </message>
    <message>
        <source>Поиск экстремума: серия прогонов по настройке %1</source>
        <translation>Поиск экстремума: серия прогонов по настройке %1</translation>
    </message>
    <message>
        <source>Завершение</source>
        <translation>Завершение</translation>
    </message>
    <message>
        <source>предел времени</source>
        <translation>предел времени</translation>
    </message>
    <message>
        <source>Разброс x* по начальным числам генератора (прогонов с x*: %1): среднее x* %2, СКО x* %3, средняя se(x*) %4</source>
        <translation>Разброс x* по начальным числам генератора (прогонов с x*: %1): среднее x* %2, СКО x* %3, средняя se(x*) %4</translation>
    </message>
    <message>
        <source>Проходов</source>
        <translation>Проходов</translation>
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
        <translation>Ошибка слежения x* − x_opt</translation>
    </message>
    <message>
        <source>Потери на поиск</source>
        <translation>Потери на поиск</translation>
    </message>
    <message>
        <source>%1 в зависимости от %2</source>
        <translation>%1 в зависимости от %2</translation>
    </message>
    <message>
        <source>по строкам таблицы ниже</source>
        <translation>по строкам таблицы ниже</translation>
    </message>
</context>
<context>
    <name>SystemErrors</name>
    <message>
        <source>Operation not permitted</source>
        <translation>Операция не позволена</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Нет такого файла или каталога</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ошибка ввода/вывода</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Нет такого устройства или адреса</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>Неправильный дескриптор файла</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Отказано в доступе</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Файл существует</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Это не каталог</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Это каталог</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Недопустимый аргумент</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Слишком много открытых файлов</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Текстовый файл занят</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Файл слишком велик</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>На устройстве не осталось свободного места</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Файловая система доступна только для чтения</translation>
    </message>
    <message>
        <source>Broken pipe</source>
        <translation>Обрыв канала</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Слишком длинное имя файла</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Слишком много уровней символьных ссылок</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Превышена дисковая квота</translation>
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
        <translation>Результат</translation>
    </message>
    <message>
        <source>перемножения матриц</source>
        <translation>перемножения матриц</translation>
    </message>
    <message>
        <source>ПУСК</source>
        <translation>ПУСК</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Исходные значения</translation>
    </message>
    <message>
        <source>Check product</source>
        <translation>Результат перемножения матриц</translation>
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
        <translation>Настройки прогона…</translation>
    </message>
    <message>
        <source>С сообщениями</source>
        <translation>С сообщениями</translation>
    </message>
    <message>
        <source>Без сообщений</source>
        <translation>Без сообщений</translation>
    </message>
    <message>
        <source>%1 — изменены настройки: %2</source>
        <translation>%1 — изменены настройки: %2</translation>
    </message>
    <message>
        <source>%1 — прогон завершён</source>
        <translation>%1 — прогон завершён</translation>
    </message>
    <message>
        <source>%1 — прогон остановлен</source>
        <translation>%1 — прогон остановлен</translation>
    </message>
    <message>
        <source>%1 — проход %2 из %3</source>
        <translation>%1 — проход %2 из %3</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Крупнее</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Мельче</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Обычный размер</translation>
    </message>
    <message>
        <source>Вписать в окно</source>
        <translation>Вписать в окно</translation>
    </message>
    <message>
        <source>Упражнение не открыто: идёт прогон. Дождитесь его конца или остановите его (Ctrl+.), затем откройте упражнение снова.</source>
        <translation>Упражнение не открыто: идёт прогон. Дождитесь его конца или остановите его (Ctrl+.), затем откройте упражнение снова.</translation>
    </message>
    <message>
        <source>q, замеры</source>
        <translation>q, замеры</translation>
    </message>
    <message>
        <source>%1 — вписано в окно, %2 %</source>
        <translation>%1 — вписано в окно, %2 %</translation>
    </message>
    <message>
        <source>%1 — %2 % (крупнее не помещается: %3 %)</source>
        <translation>%1 — %2 % (крупнее не помещается: %3 %)</translation>
    </message>
    <message>
        <source>%1 — %2 %</source>
        <translation>%1 — %2 %</translation>
    </message>
    <message>
        <source>Следующая часть</source>
        <translation>Следующая часть</translation>
    </message>
    <message>
        <source>Предыдущая часть</source>
        <translation>Предыдущая часть</translation>
    </message>
    <message>
        <source>Таблицы</source>
        <translation>Таблицы</translation>
    </message>
    <message>
        <source>таблицы и графики рядом</source>
        <translation>таблицы и графики рядом</translation>
    </message>
    <message>
        <source>графики по одному, Ctrl+Tab и Ctrl+Shift+Tab листают</source>
        <translation>графики по одному, Ctrl+Tab и Ctrl+Shift+Tab листают</translation>
    </message>
    <message>
        <source>по одной части, Ctrl+Tab и Ctrl+Shift+Tab листают</source>
        <translation>по одной части, Ctrl+Tab и Ctrl+Shift+Tab листают</translation>
    </message>
</context>
<context>
    <name>Translations</name>
    <message>
        <source>cannot load the catalogue %1: its texts stay untranslated</source>
        <translation>не удаётся загрузить каталог %1: его тексты остаются без перевода</translation>
    </message>
</context>
<context>
    <name>TrueOptimumOverlay</name>
    <message>
        <source>Истинный экстремум</source>
        <translation>Истинный экстремум</translation>
    </message>
    <message>
        <source>истинный экстремум</source>
        <translation>истинный экстремум</translation>
    </message>
</context>
</TS>
