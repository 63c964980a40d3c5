// Thumbnails of printer-calibration files for KDE's file manager, drawn by
// the installed `inkpeek thumbnail`: the same picture the other desktops
// show, made in a child process of its own (see CMakeLists.txt for why).

#include <KIO/ThumbnailCreator>
#include <KPluginFactory>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <dlfcn.h>
#include <sys/resource.h>

namespace {

// What `inkpeek thumbnail -s` accepts.
constexpr int minimumSide = 16;
constexpr int maximumSide = 2048;

// A thumbnail takes some 20 ms; a file that keeps the program busy for this
// long gets its type's icon instead of holding up the rest of the folder.
constexpr int timeLimitMilliseconds = 20000;

// The child's address space, in KiB, so that a file in a browsed folder
// cannot take the desktop's memory: a 53 MB measurement file of 200 000
// spectral patches, near the largest the program reads, peaks at 120 MiB for
// a 2048-pixel thumbnail. At the limit the program refuses the file cleanly.
constexpr rlim_t addressSpaceBytes = rlim_t { 1024 } * 1024 * 1024;

// A child process whose address space is limited before it becomes the
// program: no shell between, so the file's name is only ever an argument.
class LimitedProcess : public QProcess {
protected:
    void setupChildProcess() override
    {
        // Between fork and exec: setrlimit is safe to call here.
        const rlimit limit { addressSpaceBytes, addressSpaceBytes };
        setrlimit(RLIMIT_AS, &limit);
    }
};

// The program beside this plugin's own installation, wherever the package
// put both.
QString inkpeekProgram()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void*>(&inkpeekProgram), &info) == 0 || info.dli_fname == nullptr)
        return {};
    const QString pluginFolder = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    return QDir::cleanPath(pluginFolder + QLatin1Char('/') + QStringLiteral(INKPEEK_PROGRAM_FROM_PLUGIN));
}

class InkpeekThumbnailCreator : public KIO::ThumbnailCreator {
    Q_OBJECT
public:
    InkpeekThumbnailCreator(QObject* parent, const QVariantList& args)
        : KIO::ThumbnailCreator(parent, args)
    {
    }

    KIO::ThumbnailResult create(const KIO::ThumbnailRequest& request) override
    {
        // The worker hands over local files only; anything else is not ours
        // to read.
        if (!request.url().isLocalFile())
            return KIO::ThumbnailResult::fail();
        const QString program = inkpeekProgram();
        QTemporaryDir folder;
        if (program.isEmpty() || !folder.isValid())
            return KIO::ThumbnailResult::fail();

        // The requested size already counts the screen's pixel ratio.
        const QSize target = request.targetSize();
        const int side = std::clamp(std::max(target.width(), target.height()), minimumSide, maximumSide);
        const QString output = folder.filePath(QStringLiteral("thumbnail.png"));

        LimitedProcess process;
        process.setProgram(program);
        // "--" keeps a file named like an option a file.
        process.setArguments({ QStringLiteral("thumbnail"), QStringLiteral("-s"), QString::number(side), QStringLiteral("--"),
            request.url().toLocalFile(), output });
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        // Its one-line reason for refusing a file goes to the worker's log.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        if (!process.waitForFinished(timeLimitMilliseconds)) {
            process.kill();
            process.waitForFinished();
            return KIO::ThumbnailResult::fail();
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return KIO::ThumbnailResult::fail();

        QImage image;
        if (!image.load(output, "PNG"))
            return KIO::ThumbnailResult::fail();
        return KIO::ThumbnailResult::pass(image);
    }
};

} // namespace

K_PLUGIN_CLASS_WITH_JSON(InkpeekThumbnailCreator, "inkpeekthumbnail.json")

#include "InkpeekThumbnailCreator.moc"
