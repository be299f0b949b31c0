// The sound preview module: plays wave files with Qt Multimedia.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <type_traits>

#include "objects/navigation/soundplayer.h"

namespace {

// Looks texts up under CSoundPreview, since the player is no QObject and has no tr() of its own.
QString Text(const char* text)
{
    return QCoreApplication::translate("CSoundPreview", text);
}

class CEffectPlayer : public ISoundPlayer
{
public:
    QString Play(const QString& file) override
    {
        // The effect player takes uncompressed wave files only.
        if (QFileInfo(file).suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0)
            return Text("Only wave files can be previewed here.");
        if (QMediaDevices::audioOutputs().isEmpty())
            return Text("There is no audio output to preview the sound on.");
        m_effect.setSource(QUrl::fromLocalFile(file));
        m_effect.play();
        return QString();
    }

private:
    // A member, because play() returns at once and the effect must outlive the call.
    QSoundEffect m_effect;
};

} // namespace

// C linkage keeps the exported name plain, so it can be found by soundmodule::kEntry.
extern "C" Q_DECL_EXPORT ISoundPlayer* veltrano_create_sound_player()
{
    return new CEffectPlayer;
}

// The loader casts the address to Entry unchecked; a changed signature fails here instead.
static_assert(std::is_same_v<decltype(&veltrano_create_sound_player), soundmodule::Entry>);
