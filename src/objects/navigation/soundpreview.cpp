#include "objects/navigation/soundpreview.h"

#include <QFileInfo>
#include <QUrl>

#ifdef VELTRANO_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

struct CSoundPreview::Impl
{
#ifdef VELTRANO_HAVE_MULTIMEDIA
    QSoundEffect effect;
#endif
};

CSoundPreview::CSoundPreview(QObject* parent) : QObject(parent), m_impl(new Impl) {}

CSoundPreview::~CSoundPreview() { delete m_impl; }

bool CSoundPreview::IsAvailable()
{
#ifdef VELTRANO_HAVE_MULTIMEDIA
    return true;
#else
    return false;
#endif
}

QString CSoundPreview::Play(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return tr("The sound file %1 does not exist.").arg(file);
#ifdef VELTRANO_HAVE_MULTIMEDIA
    // The effect player takes uncompressed wave files only.
    if (QFileInfo(file).suffix().compare("wav", Qt::CaseInsensitive) != 0)
        return tr("Only wave files can be previewed here.");
    if (QMediaDevices::audioOutputs().isEmpty())
        return tr("There is no audio output to preview the sound on.");
    m_impl->effect.setSource(QUrl::fromLocalFile(file));
    m_impl->effect.play();
    return QString();
#else
    return tr("Sounds cannot be previewed: this build has no multimedia support.");
#endif
}
