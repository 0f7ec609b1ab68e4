#include "PackageWriter.h"

#include "CppNames.h"

#include <algorithm>

namespace mbogen {

std::string PackageWriter::header() const {
    const Package& p = model_.package;
    std::string h =
        "// generated from " + p.packageFile + ", do not edit\n#pragma once\n#include \"mobile/meta/PackageMetaData.h\"\n\n";
    h += "// Package " + p.name + ": identity, registered classes and synchronization groups.\n";
    h += "class " + p.prefix + "Package {\npublic:\n    static const mobile::PackageMetaData& metaData();\n};\n";
    return h;
}

std::string PackageWriter::source() const {
    const Package& p = model_.package;
    std::string s = "// generated from " + p.packageFile + ", do not edit\n#include \"" + p.prefix + "Package.h\"\n\n";
    // Registration order: classes with tables by class id, then the structures.
    std::vector<const Entity*> order;
    for (const auto& e : model_.entities) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](const Entity* a, const Entity* b) {
        if (a->isStructure() != b->isStructure()) return !a->isStructure();
        return a->classId.value_or(0) < b->classId.value_or(0);
    });
    // The entries are defined with their classes: this file includes none of the class headers, and each
    // class's factory is compiled once, where the class is.
    const std::string space = entryNamespace(p.prefix);
    s += "namespace " + space + " {\n";
    for (const Entity* e : order) {
        s += "mobile::ClassEntry " + entryFunction(e->name) + "();\n";
        if (e->generatesKeyClass()) s += "mobile::ClassEntry " + entryFunction(e->resolvedKeyClass) + "();\n";
    }
    s += "}  // namespace " + space + "\n";
    s += "\nconst mobile::PackageMetaData& " + p.prefix + "Package::metaData() {\n";
    s += "    static const mobile::PackageMetaData package(\n";
    s += "        mobile::PackageIdentity{" + literal(p.name) + ", " + literal(p.prefix) + ", " + literal(p.database) + ", " +
         literal(p.versionedPrefix) + ", " + literal(p.tablePrefix) + ", " + literal(p.deviceTablePrefix) + ", " +
         literal(p.metadataName) + ", " + literal(p.databaseClass) + ", " + literal(p.domain) + ", " +
         literal(p.syncParamsVersion) + ", " + std::to_string(p.protocolVersion) + ", " + std::to_string(p.pageSize) + ", " +
         std::to_string(p.schemaVersion) + "},\n";
    s += "        std::vector<mobile::ClassEntry>{\n";
    for (const Entity* e : order) {
        s += "            " + space + "::" + entryFunction(e->name) + "(),\n";
        if (e->generatesKeyClass()) s += "            " + space + "::" + entryFunction(e->resolvedKeyClass) + "(),\n";
    }
    s += "        },\n        std::vector<std::pair<std::string, std::vector<std::string>>>{\n";
    for (const auto& [group, members] : p.groups) {
        s += "            {" + literal(group) + ", {";
        for (std::size_t i = 0; i < members.size(); ++i) s += (i ? ", " : "") + literal(members[i]);
        s += "}},\n";
    }
    s += "        },\n        std::vector<mobile::OperationMetaData>{\n";
    std::int32_t id = 0;
    for (const auto& o : p.operations) {
        s += "            {" + std::to_string(++id) + ", " + literal(o.name) + ", " + literal(o.returnType) +
             ", true, false, false, false, {";
        for (std::size_t i = 0; i < o.params.size(); ++i)
            s += std::string(i ? ", " : "") + "{" + std::to_string(i + 1) + ", " + literal(o.params[i].name) + ", " +
                 literal(o.params[i].type) + "}";
        s += "}},\n";
    }
    s += "        },\n        std::vector<std::string>{";
    bool first = true;
    for (const auto& name : p.registrations) {
        const bool modelled =
            std::any_of(model_.entities.begin(), model_.entities.end(), [&](const Entity& e) { return e.name == name; });
        if (!modelled) continue;
        s += (first ? "" : ", ") + literal(name);
        first = false;
    }
    s += "});\n    return package;\n}\n";
    return s;
}

}  // namespace mbogen
