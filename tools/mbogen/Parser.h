#pragma once
// Reads the package file and the model files into the intermediate model. The format is described
// in docs/model-format.md.
#include "Diagnostics.h"
#include "Model.h"

#include <string>

namespace mbogen {

class Parser {
public:
    Parser(Model& model, Diagnostics& diag) : model_(model), diag_(diag) {}

    // `displayPath` is the path written into diagnostics and "generated from" lines.
    void parseFile(const std::string& path, const std::string& displayPath);

private:
    struct Line {
        Loc loc;
        bool indented = false;
        std::string keyword;
        std::string rest;                 // after the keyword and one blank, verbatim
        std::vector<std::string> tokens;  // the words after the keyword (comment removed)
        std::string paren;                // the first "( ... )" group, without the parentheses
        std::string columnsParen;         // "columns( ... )" of result sets
    };
    static bool splitLine(const std::string& raw, Line& out, std::string& error);
    std::vector<Param> parseParams(const Line& l, const std::string& text);
    void packageLine(const Line& l);
    void entityLine(const Line& l, Entity& e);
    void attributeLine(const Line& l, Entity& e);
    bool option(const std::string& token, std::string& name, std::string& value);
    int toInt(const Line& l, const std::string& text);

    Model& model_;
    Diagnostics& diag_;
    enum class Block { None, Package, Entity } block_ = Block::None;
};

}  // namespace mbogen
