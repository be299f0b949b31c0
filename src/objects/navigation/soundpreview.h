#pragma once
// Plays a sound file for the navigation bar's Style page. The player is
// loaded from the sound module on the first sound, so Qt Multimedia is
// mapped only then. Where the sound cannot be played here (no multimedia
// support in this build, the module missing, a format the player does not
// take, no audio output), Play says why instead.
#include <QObject>
#include <QString>
#include <memory>

class ISoundPlayer;

class CSoundPreview : public QObject
{
    Q_OBJECT
public:
    explicit CSoundPreview(QObject* parent = nullptr);
    ~CSoundPreview() override;

    // Starts the sound without waiting; returns an empty text when it
    // started, else the reason it cannot play.
    QString Play(const QString& file);
    // Whether this build has the sound module (it may still be missing at
    // run time; Play says so then).
    static bool IsAvailable();

private:
    std::unique_ptr<ISoundPlayer> m_player;
};
