#pragma once
// The point of sale open now, known to every screen: its key, back-end typology, the users' relations with it,
// the signed-in user's roles on it, its single active back-end client and its beer front. The menu and the
// activity detail re-target it; the other screens only read it. `getInstance()` is the process-wide instance;
// tests make their own or reset the shared one.
#include "mobile/values/Lists.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class SUP_JOQ00CLIE_ACTIVOS;
class SUP_JOQ00PDV_JOQ_REL;

class PdVItemSeleccionado {
public:
    PdVItemSeleccionado() = default;

    static PdVItemSeleccionado& getInstance();
    // Back to a new instance's values (tests; nothing in the application resets it).
    void reset() { *this = PdVItemSeleccionado(); }

    // Re-targets the context to the point of sale; the beer front is left as it was.
    void update(const std::optional<QString>& pdvKey);
    // What re-targeting to the point of sale would find for the signed-in user `upperCaseUser`, read without
    // touching the shared context: off the main thread, for a screen to adopt when it shows.
    static PdVItemSeleccionado read(const std::optional<QString>& pdvKey, const QString& upperCaseUser);
    // Re-targets the context to what `read` found; the beer front is left as it was.
    void adopt(const PdVItemSeleccionado& found);

    // The signed-in user holds the role (0 team leader, 1 coffee specialist, 2 wine specialist).
    bool soy(int rol) const;
    // A point of sale of another's list that the user found by the server search and downloaded: the back end
    // refuses every change of it, so the panels show it for reading only.
    bool soloConsulta() const { return soloConsulta_; }
    // The same test for any point of sale and user, read where it is asked (a screen's worker, say).
    static bool esSoloConsulta(const std::optional<QString>& pdvKey, const QString& upperCaseUser);
    bool tieneClienteActivo() const;
    // Some user, not necessarily the signed-in one, holds the role on the point of sale.
    bool tieneJefeDeEquipo() const;
    bool tieneEspecialistaDeCafe() const;
    bool tieneEspecialistaDeVino() const;
    bool existeRef_PDV_JOQ_REL() const;
    // The user is coffee or wine specialist and the point of sale has typology 1.
    bool isEquals_CLIENTE_JOQ_INDIRECTO() const;

    std::int32_t tipologia() const { return tipologia_; }
    const std::optional<std::vector<int>>& tipologia_usuario() const { return tipologia_usuario_; }
    const std::optional<mobile::ObjectList<SUP_JOQ00PDV_JOQ_REL>>& tipologia_usuarios() const { return tipologia_usuarios_; }
    const std::optional<QString>& pkPDV() const { return pkPDV_; }
    const std::optional<QString>& codFrenteCerveza() const { return codFrenteCerveza_; }
    // Written by the header card each time it shows the beer front of a point of sale held on the device.
    void setCodFrenteCerveza(const std::optional<QString>& codigo) { codFrenteCerveza_ = codigo; }
    const std::optional<QString>& codCLIENTE() const { return codCLIENTE_; }
    const std::shared_ptr<SUP_JOQ00CLIE_ACTIVOS>& datosCliente() const { return datosCliente_; }
    // The client's sales organisation; empty without a client record.
    QString organizacionVentas() const;

private:
    void fill(const std::optional<QString>& pdvKey, const QString& upperCaseUser);
    bool tieneRelacion(const QString& reltyp, bool logLeader) const;

    std::int32_t tipologia_ = 0;
    std::optional<std::vector<int>> tipologia_usuario_;
    std::optional<mobile::ObjectList<SUP_JOQ00PDV_JOQ_REL>> tipologia_usuarios_;
    std::optional<QString> pkPDV_;
    bool soloConsulta_ = false;
    std::optional<QString> codFrenteCerveza_;
    std::optional<QString> codCLIENTE_;
    std::shared_ptr<SUP_JOQ00CLIE_ACTIVOS> datosCliente_;
};
