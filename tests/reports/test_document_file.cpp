/*
 * Saves laid-out reports into memory buffers and loads them again. The round trip is judged on a
 * text dump of the pages, with the parts the dump leaves out compared on their own. Files that are
 * foreign, cut short or inconsistent must all be refused with one message. A file of format
 * version 1, written here byte by byte, must still open and accept new margins.
 */
#include "Fixtures.h"
#include "DocumentFile.h"
#include "Relayout.h"
#include "Report.h"
#include "Templates.h"

#include <QBuffer>
#include <QDataStream>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// A plain text form, so that a failed comparison shows where two documents differ. Doubles are
// printed with six significant digits, and smaller differences go unseen. The frame around the
// page and the band roles are not included.
QString dump(const PageDocument& document)
{
    QString text = QString("%1 pages, margins %2 %3, scale %4, date %5\n")
                       .arg(document.pageCount())
                       .arg(document.setup().margins.left())
                       .arg(document.setup().margins.top())
                       .arg(document.scale())
                       .arg(document.dateText());
    // The item's text goes in last on purpose: arg() replaces the lowest marker left, so a text
    // holding something like %5, put in earlier, would be taken for a marker.
    for (int page = 0; page < document.pageCount(); ++page)
        for (const TextItem& item : document.items(page))
            text += QString("%1 %2 %3,%4 %5x%6 %7pt%8 f%9 [%10]\n")
                        .arg(page + 1)
                        .arg(item.name)
                        .arg(item.box.x())
                        .arg(item.box.y())
                        .arg(item.box.width())
                        .arg(item.box.height())
                        .arg(item.style.pointSize)
                        .arg(item.style.bold ? "b" : "")
                        .arg(item.style.frame)
                        .arg(item.text);
    return text;
}

PageDocument prepared()
{
    Report report(frZurnal());
    BoundDatasets bound(report.definition(), 55);
    report.prepare(bound.datasets, QDate(2024, 1, 2));
    // Laid out onto other margins, narrower than the template's: the file keeps both set-ups.
    return relayout(*report.document(), QMarginsF(15, 12, 10, 10));
}

TEST(DocumentFile, savedReportOpensWithTheSamePages)
{
    const PageDocument document = prepared();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(saveDocument(document, buffer));
    // Writing leaves the buffer's position at the end, where a load would find no data.
    buffer.seek(0);
    const auto loaded = loadDocument(buffer);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(dump(*loaded), dump(document));
    EXPECT_EQ(loaded->setup().frameAround, document.setup().frameAround);
    // The roles, the total row's among them, come back: the report can be paged again with its totals last.
    EXPECT_EQ(loaded->layout()->roles, document.layout()->roles);
    // Keeps the comparison of roles from passing on two documents that both lack a total row.
    EXPECT_GE(document.layout()->roles.reportSummary, 0);
}

TEST(DocumentFile, foreignOrDamagedFilesAreRefused)
{
    QBuffer whole;
    whole.open(QIODevice::ReadWrite);
    saveDocument(prepared(), whole);
    // A sound file to damage: its first half is one of the cases below.
    const QByteArray bytes = whole.data();
    // A page that names a band the layout does not have, or values it does not carry.
    PageDocument inconsistent(prepared().layout(), "01.01.2024");
    inconsistent.startPage();
    // The pages are built by hand on a genuine layout, so only the band reference is wrong, not
    // the file's structure.
    inconsistent.placeBand(99, 0, 0, 0);
    QBuffer bad;
    bad.open(QIODevice::ReadWrite);
    saveDocument(inconsistent, bad);
    PageDocument missingValues(prepared().layout(), "01.01.2024");
    missingValues.startPage();
    missingValues.placeBand(2, 0, 1, 0); // the master data band reads four values; none were added
    QBuffer short_;
    short_.open(QIODevice::ReadWrite);
    saveDocument(missingValues, short_);
    // Margins that leave no printable area.
    QBuffer noRoom;
    noRoom.open(QIODevice::ReadWrite);
    // 110 + 110 = 220 mm of side margins exceed the 210 mm width of an A4 sheet.
    saveDocument(relayout(prepared(), QMarginsF(110, 10, 110, 10)), noRoom);
    const QByteArray cases[] = {QByteArray("%PDF-1.4 not a report"), bytes.left(bytes.size() / 2), QByteArray(),
                                bad.data(), short_.data(), noRoom.data()};
    for (const QByteArray& data : cases) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        // Declared inside the loop, so a message left by the previous case cannot satisfy the
        // check for this one.
        QString error;
        EXPECT_FALSE(loadDocument(buffer, &error));
        EXPECT_EQ(error, "Файл не является сохранённым отчётом или повреждён");
    }
}

// A report saved before the set-up and the band roles were kept: one page of one band with one text.
QByteArray firstVersionFile()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes how Qt types such as QString and QSizeF are encoded, so the bytes stay the same under
    // newer Qt releases.
    out.setVersion(QDataStream::Qt_6_0);
    // Eight bytes: the seven letters and the literal's closing zero.
    out.writeRawData("TRVLREP", 8);
    // The C++ type of each value decides how many bytes are written, so the casts and the .0 are
    // part of the format: 10.0 takes eight bytes, a bare 10 would take four.
    out << quint16(1) << QSizeF(210, 297) << 10.0 << 10.0 << 10.0 << 10.0 << false << QString("02.01.2024");
    // Counts are written before what they count: one band, and at the end of this line one text
    // within it.
    out << quint32(1) << QString("Band1") << 10.0 << quint32(1);
    out << QString("Memo1") << QRectF(0, 0, 50, 5) << qint32(10) << false << qint32(0) << quint8(0) << quint8(0);
    out << quint32(1) << quint8(0) << QString("Журнал");
    out << quint64(1) << quint64(0);
    out << quint64(1) << qint32(0) << 0.0 << qint32(0) << qint32(0) << qint32(1);
    out << quint64(0);
    return bytes;
}

TEST(DocumentFile, aReportSavedByTheFirstVersionOpensAndMovesWithTheMargins)
{
    QBuffer buffer;
    buffer.setData(firstVersionFile());
    buffer.open(QIODevice::ReadOnly);
    QString error;
    const auto loaded = loadDocument(buffer, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(dump(*loaded).toStdString(), "1 pages, margins 10 10, scale 1, date 02.01.2024\n"
                                           "1 Memo1 0,0 50x5 10pt f0 [Журнал]\n");
    // The side margins grow from 10 + 10 to 20 + 10 mm, so the printable width shrinks from 190 to
    // 180 mm and the scale becomes 180 / 190 = 0.947368. The boxes in the dump keep their template
    // positions; only margins and scale change.
    const PageDocument moved = relayout(*loaded, QMarginsF(20, 30, 10, 10));
    EXPECT_EQ(dump(moved).toStdString(), "1 pages, margins 20 30, scale 0.947368, date 02.01.2024\n"
                                         "1 Memo1 0,0 50x5 10pt f0 [Журнал]\n");
}

}
