#pragma once
// The texts of a special agreement's codes as a user reads them: its type, its status and its specific-client mark.
// The back end sends the codes alone; a code without a text here shows as it came, never as an empty column.
#include <QString>

#include <optional>
#include <string>

class AcuerdoTextos {
public:
    AcuerdoTextos() = delete;

    static QString tipo(const std::optional<std::string>& codigo);
    static QString estado(const std::optional<std::string>& codigo);
    static QString clienteEspecifico(const std::optional<std::string>& codigo);
};
