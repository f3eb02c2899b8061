/*
 * Saves a laid-out report to a binary stream and reads it back. The order is fixed: signature and
 * version, page set-up as designed, current margins, date text, bands, roles, page starts, band
 * runs and values. Each write() has a counterpart that reads the same types in the same order, so
 * a change on one side needs the other and a new version. Loading treats the file as possibly
 * damaged: indices and enum values are checked before use, and anything that does not fit ends in
 * refuse(), with no document returned. The overloads taking a path wrap those taking a device.
 */
#include "DocumentFile.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace reports {

namespace {

// Eight bytes in the file, as sizeof counts the closing zero too; saving and loading both use
// sizeof.
constexpr char magic[] = "TRVLREP";
// Version 2 keeps the template's set-up and the band roles beside the pages, so that a saved report can be laid
// out again on other margins; version 3 adds the report summary's role. Version 1 files, saved before roles were kept,
// still open, their pages moving with the margins; version 2 files open without a summary.
constexpr quint16 version = 3;
constexpr quint16 rolesWithoutSummary = 2;
constexpr quint16 firstVersion = 1;

void write(QDataStream& out, const TextStyle& style)
{
    // Each number goes out with an explicit width, so the file doesn't depend on the size of int
    // or of the enums.
    out << qint32(style.pointSize) << style.bold << qint32(style.frame) << quint8(style.hAlign)
        << quint8(style.vAlign);
}

void write(QDataStream& out, const DocumentLayout& layout)
{
    out << quint32(layout.bands.size());
    for (const BandLayout& band : layout.bands) {
        out << band.name << band.height << quint32(band.objects.size());
        for (const LaidText& object : band.objects) {
            out << object.name << object.box;
            write(out, object.style);
            out << quint32(object.segments.size());
            // The literal is written for each kind of segment, also for a Value, so the reader
            // needs no case for it.
            for (const Segment& segment : object.segments)
                out << quint8(segment.kind) << segment.literal;
        }
    }
}

void write(QDataStream& out, const QMarginsF& margins)
{
    out << margins.left() << margins.top() << margins.right() << margins.bottom();
}

QMarginsF readMargins(QDataStream& in)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    in >> left >> top >> right >> bottom;
    return {left, top, right, bottom};
}

// Margins that leave a printable area on the paper.
bool holds(const PageSetup& setup)
{
    // A margin that is not a number fails these comparisons and is refused as well.
    const QMarginsF& m = setup.margins;
    return m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 && setup.printable().width() > 0
        && setup.printable().height() > 0;
}

void write(QDataStream& out, const BandRoles& roles)
{
    // The summary comes last although it isn't last on the page: a version 2 file holds the first
    // five, so its roles are simply a shorter list.
    for (int band : {roles.reportTitle, roles.pageHeader, roles.masterData, roles.pageFooter, roles.pageObjects,
                     roles.reportSummary})
        out << qint32(band);
}

bool read(QDataStream& in, BandRoles& roles, size_t bands, bool withSummary)
{
    std::vector<int*> kept{&roles.reportTitle, &roles.pageHeader, &roles.masterData, &roles.pageFooter,
                           &roles.pageObjects};
    // Without it the summary's role keeps the value it had, and no bytes are consumed for it.
    if (withSummary)
        kept.push_back(&roles.reportSummary);
    for (int* band : kept) {
        qint32 index = 0;
        in >> index;
        // -1 stands for a role without a band. With 3 bands, -1 to 2 are accepted. The cast
        // matters: compared with an unsigned size_t, -1 would turn into a huge number and be
        // refused.
        if (index < -1 || index >= qint64(bands))
            return false;
        *band = index;
    }
    return in.status() == QDataStream::Ok;
}

bool read(QDataStream& in, TextStyle& style)
{
    qint32 size = 0, frame = 0;
    quint8 h = 0, v = 0;
    in >> size >> style.bold >> frame >> h >> v;
    // The ranges are tested on the raw numbers, before the casts below turn them into enum values.
    if (size < 1 || size > 500 || frame < FrameNone || frame > FrameAll || h > quint8(HAlign::Justify)
        || v > quint8(VAlign::Center))
        return false;
    style.pointSize = size;
    style.frame = frame;
    style.hAlign = HAlign(h);
    style.vAlign = VAlign(v);
    return true;
}

// Adds the object's Value segments to values, which the caller passes on from object to object to
// get the band's total.
bool read(QDataStream& in, LaidText& object, int& values)
{
    quint32 segments = 0;
    in >> object.name >> object.box;
    if (!read(in, object.style))
        return false;
    in >> segments;
    // The stream's status is part of the condition: a damaged count of four thousand million stops
    // at the end of the file.
    for (quint32 i = 0; i < segments && in.status() == QDataStream::Ok; ++i) {
        quint8 kind = 0;
        Segment segment;
        in >> kind >> segment.literal;
        if (kind > quint8(Segment::Kind::Value))
            return false;
        segment.kind = Segment::Kind(kind);
        // Adds 1 for a Value segment and 0 for another.
        values += segment.kind == Segment::Kind::Value;
        object.segments.push_back(std::move(segment));
    }
    return in.status() == QDataStream::Ok;
}

// The number of values per band is not in the file; it is counted again from the segments, so it
// can't disagree with them.
bool read(QDataStream& in, DocumentLayout& layout)
{
    quint32 bands = 0;
    in >> bands;
    for (quint32 b = 0; b < bands && in.status() == QDataStream::Ok; ++b) {
        BandLayout band;
        quint32 objects = 0;
        in >> band.name >> band.height >> objects;
        for (quint32 o = 0; o < objects && in.status() == QDataStream::Ok; ++o) {
            LaidText object;
            if (!read(in, object, band.valueCount))
                return false;
            band.objects.push_back(std::move(object));
        }
        layout.bands.push_back(std::move(band));
    }
    return in.status() == QDataStream::Ok;
}

// Lets a caller report and return in one statement; error may be null when no message is wanted.
std::optional<PageDocument> refuse(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

}

bool saveDocument(const PageDocument& document, QIODevice& device)
{
    QDataStream out(&device);
    // Pins how Qt encodes strings, sizes and doubles, whatever Qt the program runs with;
    // loadDocument() has to set the same value.
    out.setVersion(QDataStream::Qt_6_0);
    out.writeRawData(magic, sizeof magic);
    out << version;
    const PageSetup& designed = document.layout()->setup;
    out << designed.paper;
    write(out, designed.margins);
    out << designed.frameAround;
    // The margins in use now, beside the designed ones above: they differ once the report has been
    // laid out anew.
    write(out, document.setup().margins);
    out << document.dateText();
    write(out, *document.layout());
    write(out, document.layout()->roles);
    out << quint64(document.pageStarts().size());
    for (size_t start : document.pageStarts())
        out << quint64(start);
    out << quint64(document.runs().size());
    for (const BandRun& run : document.runs())
        out << qint32(run.band) << run.top << qint32(run.firstLine) << qint32(run.firstValue) << qint32(run.count);
    // The values are saved as the texts they show, so a loaded report holds strings whatever their
    // type was.
    out << quint64(document.valueCount());
    for (int i = 0; i < document.valueCount(); ++i)
        out << document.value(i).toString();
    // One check is enough: after a failed write the status stays bad until it is reset.
    return out.status() == QDataStream::Ok;
}

std::optional<PageDocument> loadDocument(QIODevice& device, QString* error)
{
    const QString damaged = QStringLiteral("Файл не является сохранённым отчётом или повреждён");
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_0);
    char head[sizeof magic] = {};
    quint16 fileVersion = 0;
    // Tested before anything else is read, so a file of another kind is refused at once, as is one
    // shorter than the signature.
    if (in.readRawData(head, sizeof head) != int(sizeof head) || !std::equal(head, head + sizeof head, magic))
        return refuse(error, damaged);
    in >> fileVersion;
    // The number has its own message, as such a file is not damaged. Raising version means naming
    // the present one here too, and looking again at the summary test below, which compares with
    // version.
    if (fileVersion != version && fileVersion != rolesWithoutSummary && fileVersion != firstVersion)
        return refuse(error, QStringLiteral("Неподдерживаемая версия файла отчёта: %1").arg(fileVersion));

    auto layout = std::make_shared<DocumentLayout>();
    PageSetup& designed = layout->setup;
    in >> designed.paper;
    designed.margins = readMargins(in);
    in >> designed.frameAround;
    // A version 1 file has no second set of margins, so its current margins start equal to the
    // designed ones; reading them would take bytes of the date text.
    PageSetup current = designed;
    const bool withRoles = fileVersion != firstVersion;
    if (withRoles)
        current.margins = readMargins(in);
    QString dateText;
    in >> dateText;
    // The order of the conditions is the order of reading: the bands have to be in before the
    // roles, which are checked against their number. The set-up is tested first, so a bad one is
    // refused before any band is read.
    if (in.status() != QDataStream::Ok || !holds(designed) || !holds(current) || !read(in, *layout)
        || (withRoles && !read(in, layout->roles, layout->bands.size(), fileVersion == version)))
        return refuse(error, damaged);

    PageDocument document(std::move(layout), dateText);
    // Counts come from the file: elements are read one by one, so a damaged count ends in a refusal, never in a
    // huge allocation.
    std::vector<size_t> starts;
    // Reused for the page starts and the runs; each count stands directly before its elements.
    quint64 count = 0;
    in >> count;
    for (quint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        quint64 start = 0;
        in >> start;
        starts.push_back(size_t(start));
    }
    in >> count;
    std::vector<BandRun> runs;
    for (quint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint32 band = 0, line = 0, first = 0, rows = 0;
        double top = 0;
        in >> band >> top >> line >> first >> rows;
        // Added even if the stream failed on this element; the status check after the loops then
        // discards the whole document.
        runs.push_back({band, top, line, first, rows});
    }
    ValueStore values;
    quint64 valueCount = 0;
    in >> valueCount;
    for (quint64 i = 0; i < valueCount && in.status() == QDataStream::Ok; ++i) {
        QString value;
        in >> value;
        values.add(value);
    }
    // restore() runs only on a stream read without error, and its own refusal counts as damage
    // too. It gets the current margins, while the layout keeps the designed ones.
    if (in.status() != QDataStream::Ok
        || !document.restore(current.margins, std::move(starts), std::move(runs), std::move(values)))
        return refuse(error, damaged);
    return document;
}

bool saveDocument(const PageDocument& document, const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target on commit(). If writing fails,
    // commit() is not reached and a report already at the path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !saveDocument(document, file) || !file.commit()) {
        if (error)
            *error = QStringLiteral("Не удалось сохранить отчёт в файл %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

std::optional<PageDocument> loadDocument(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error, QStringLiteral("Не удалось открыть файл %1: %2").arg(path, file.errorString()));
    // The file stays open for the whole call and closes on return; the document keeps no tie to
    // it.
    return loadDocument(file, error);
}

}
