// A test tool, not installed: asks KIO for previews the way Dolphin does
// (KIO::filePreview through the thumbnail worker, with every plugin KIO
// knows, the text plugin included) and checks each against the picture
// `inkpeek thumbnail` draws of the same file at that size.
//
// Usage: kio-preview-probe SIZE FOLDER FILE...
// For each FILE, FOLDER/NAME.png must hold inkpeek's thumbnail of it, or be
// absent when the file should get no preview. Prints one line per file and
// exits 1 if any preview is missing, unexpected or different.

#include <KFileItem>
#include <KIO/PreviewJob>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// Both pictures in premultiplied form: KIO hands a preview over as a pixmap,
// which keeps colour premultiplied by alpha, so a translucent edge pixel may
// differ by one step from the PNG it came from.
int largestDifference(const QImage& preview, const QImage& expected)
{
    const QImage a = preview.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({ largest, std::abs(qRed(rowA[x]) - qRed(rowB[x])),
                std::abs(qGreen(rowA[x]) - qGreen(rowB[x])), std::abs(qBlue(rowA[x]) - qBlue(rowB[x])),
                std::abs(qAlpha(rowA[x]) - qAlpha(rowB[x])) });
        }
    }
    return largest;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        QTextStream(stderr) << "usage: kio-preview-probe SIZE FOLDER FILE...\n";
        return 2;
    }
    const int side = arguments.at(1).toInt();
    const QString folder = arguments.at(2);
    KFileItemList items;
    for (const QString& file : arguments.mid(3))
        items.append(KFileItem(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())));

    QTextStream out(stdout);
    int failures = 0;
    QHash<QString, QString> verdicts;
    const QStringList plugins = KIO::PreviewJob::availablePlugins();
    auto* job = KIO::filePreview(items, QSize(side, side), &plugins);
    job->setScaleType(KIO::PreviewJob::ScaledAndCached);

    QObject::connect(job, &KIO::PreviewJob::gotPreview, [&](const KFileItem& item, const QPixmap& pixmap) {
        const QString name = item.url().fileName();
        const QImage expected(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        const QImage preview = pixmap.toImage();
        if (expected.isNull()) {
            verdicts[name] = QStringLiteral("FAIL: got a preview where none belongs");
        } else if (preview.size() != expected.size()) {
            verdicts[name] = QStringLiteral("FAIL: the preview is %1x%2, inkpeek's thumbnail %3x%4")
                                 .arg(preview.width())
                                 .arg(preview.height())
                                 .arg(expected.width())
                                 .arg(expected.height());
        } else if (const int difference = largestDifference(preview, expected); difference > 1) {
            verdicts[name] = QStringLiteral("FAIL: the preview differs from inkpeek's thumbnail by up to %1").arg(difference);
        } else {
            verdicts[name] = QStringLiteral("ok: inkpeek's thumbnail, %1x%2").arg(preview.width()).arg(preview.height());
        }
    });
    QObject::connect(job, &KIO::PreviewJob::failed, [&](const KFileItem& item) {
        const QString name = item.url().fileName();
        const bool expected = QFileInfo::exists(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        verdicts[name] = expected ? QStringLiteral("FAIL: no preview") : QStringLiteral("ok: no preview");
    });
    QObject::connect(job, &KJob::result, &application, &QCoreApplication::quit);
    // The worker starts a process per file; a minute is ample on a busy machine.
    QTimer::singleShot(120000, &application, [&] {
        out << "FAIL: KIO did not finish in two minutes\n";
        ++failures;
        application.quit();
    });
    application.exec();

    for (const KFileItem& item : items) {
        const QString name = item.url().fileName();
        const QString verdict = verdicts.value(name, QStringLiteral("FAIL: KIO reported nothing"));
        if (verdict.startsWith(QStringLiteral("FAIL")))
            ++failures;
        out << name << ": " << verdict << '\n';
    }
    return failures ? 1 : 0;
}
