#pragma once
// The screen that fills the window from launch until the shell replaces it: the landscape background and, at
// the foot, a black bar with a spinner, one line of status text and a progress bar. The start-up sequence
// reports each of its steps here.
#include "kit/controller/ViewController.h"

#include <QPointer>
#include <QString>

namespace kit {
class ActivityIndicatorView;
class Label;
class ProgressView;
}  // namespace kit

class InitializingView : public kit::ViewController {
    Q_OBJECT
public:
    static constexpr int kActivityIndicatorTag = 980080;

    static inline const QString kIniciando = QStringLiteral("Iniciando ...");
    static inline const QString kCreatingDataBase = QStringLiteral("Configurando la aplicación ...    ");
    static inline const QString kRegistering = QStringLiteral("Registrando el dispositivo como %@. Esperando respuesta");
    static inline const QString kConnected = QStringLiteral("Identificándose como %@. Esperando respuesta");
    static inline const QString kSync = QStringLiteral("Sincronizando los datos. No cierre la aplicación, por favor ...");
    static inline const QString kSyncError =
        QStringLiteral("Se ha cerrado la conexión. El servidor no puede continuar con la sincronización.");
    static inline const QString kLoginSuccess =
        QStringLiteral("Autenticación correcta. Realizando sincronización. Por favor no cierre la aplicación");
    static inline const QString kLoginFailure =
        QStringLiteral("Error en la autenticación, nombre de usuario y/o contraseña incorrecto.");
    static inline const QString kLogining = QStringLiteral("Autenticando aplicación ...");
    static inline const QString kConnectedFailure = QStringLiteral("Intentando conectar con el servidor");
    static inline const QString kNotConnection =
        QStringLiteral("No se detecta ninguna conexión activa. La sincronización no se ha realizado. Esperando conexión");
    static inline const QString kConnectionTimeout = QStringLiteral("Conexión fuera de tiempo");
    static inline const QString kLoginTimeout = QStringLiteral("Petición de Login fuera de tiempo");
    static inline const QString kSubscribing = QStringLiteral("Suscribiendo aplicación ...");
    static inline const QString kSubscribeTimeout = QStringLiteral("Petición de Suscripción fuera de tiempo");
    static inline const QString kSubscribingFailure =
        QStringLiteral("Se ha producido un error a la hora de subscribir la aplicación");
    static inline const QString kOffLineLoginFailure =
        QStringLiteral("No se puede conectar con el servidor. No se puede realizar la sincronización inicial");

    explicit InitializingView(QObject* parent = nullptr);

    kit::Label* initialStatus() const;
    kit::ActivityIndicatorView* activityIndicatorView() const;
    kit::ProgressView* pBar() const;
    QWidget* blackBar() const { return blackBar_; }
    float lastValue() const { return lastValue_; }
    // The text on the status line.
    QString statusText() const;

    // --- progress: callable from any thread, queued to the main thread ---
    void iniciarBarraProg();
    void resetProgressBar();
    // Adds to the bar, capped at 1. The read and the write happen in one turn of the main thread, so updates
    // queued together all count.
    void updateProgressBar(double amount);
    kit::ProgressView* getNewProgressBar();

    // --- status: main thread only ---
    void setCreatingDataBase();
    void setRegistering(const QString& activationUser);
    void setConnected(const QString& syncUser);
    void setSync();
    void setSyncError();
    void setLoginSuccess();
    void setResumeSync();
    void setLoginFailure();
    void setLogining();
    void setConnectedFailure();
    void setNotConnection();
    void setConnectionTimeout();
    void setLoginTimeout();
    void setSubscribing();
    void setSubscribeTimeout();
    void setSubscribingFailure();
    void setOffLineLoginFailure();
    void limpiarBarraEstado();

Q_SIGNALS:
    // The status line changed (tests follow the steps with it).
    void statusChanged(const QString& text);

public:
    // Fades the screen out (nothing calls it: the shell replaces the screen as the window's root).
    void dismiss();

protected:
    void loadView() override;

private:
    enum class Spinner { Keep, Start, Stop };
    void show(const QString& text, Spinner spinner);

    QPointer<QWidget> blackBar_;
    QPointer<kit::Label> initialStatus_;
    QPointer<kit::ActivityIndicatorView> activityIndicatorView_;
    QPointer<kit::ProgressView> pBar_;
    float lastValue_ = 0;
};
