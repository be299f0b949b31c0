/*
 * Plays a sound through a player that is loaded on demand: Play checks the file and the build
 * first, then resolves the module's entry point and keeps the player for later calls.
 */
#include "objects/navigation/soundpreview.h"

#include <QFileInfo>

#include "objects/navigation/soundplayer.h"
#include "shell/loadablemodule.h"

CSoundPreview::CSoundPreview(QObject* parent) : QObject(parent) {}

CSoundPreview::~CSoundPreview() = default;

bool CSoundPreview::IsAvailable()
{
#ifdef VELTRANO_HAVE_SOUND_MODULE
    return true;
#else
    return false;
#endif
}

QString CSoundPreview::Play(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return tr("The sound file %1 does not exist.").arg(file);
    if (!IsAvailable())
        return tr("Sounds cannot be previewed: this build has no multimedia support.");
    if (!m_player) {
        QString error;
        const auto create = reinterpret_cast<soundmodule::Entry>(
            modules::Resolve(soundmodule::kModule, soundmodule::kEntry, &error));
        // A failed load leaves m_player empty, so the next call tries again.
        if (!create)
            return tr("Sounds cannot be previewed: %1").arg(error);
        m_player.reset(create());
    }
    return m_player->Play(file);
}
