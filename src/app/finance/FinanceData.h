#pragma once
// The financial screens' reads of the local databases, callable from any thread with that thread's package
// databases: the point of sale's name (its head, else the extended head, by
// key equality), the profit-and-loss lines, and the lists behind each screen.
#ifndef Q_MOC_RUN
#include "app/dashboardbase/DISTCuentaResultadoRules.h"
#include "app/finance/FinanceRules.h"
#endif

#include <map>
#include <optional>
#include <string>
#include <vector>

class FinanceData {
public:
    FinanceData() = delete;

    static std::optional<std::string> nombrePdv(const std::string& pdvKey);
    // The latest month with lines (month, or year to date); nothing without lines.
    static std::optional<std::string> ultimoMes(bool yearToDate, const std::string& pdvKey);
    static std::vector<DISTCuentaResultadoRules::Line> cuentaResultado(bool yearToDate, const std::string& pdvKey,
                                                                       const std::string& month);
    // Code to text of every payment form (a later row of a code replaces an earlier one).
    static std::map<std::string, std::string> textosFormaPago();
    // The BP_IDs of the point of sale's in-house ("ZDOR") origins, in the finder's order.
    static std::vector<std::string> origenesDorvik(const std::string& pdvKey);
    // The installed-base order's value lists.
    static std::vector<FinanceRules::Motivo> motivos();
    static std::vector<FinanceRules::Frente> frentes();
    // Both value lists and the point of sale's sales front.
    static FinanceRules::DatosOrden datosOrden(const std::string& pdvKey);
};
