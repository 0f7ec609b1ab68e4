#pragma once
// Writes the header and the source of one generated class (entity, operation class, package class
// or structure), with the key structure of a composite key.
#include "Model.h"

#include <set>
#include <string>
#include <vector>

namespace mbogen {

class EntityWriter {
public:
    EntityWriter(const Model& model, const Entity& entity) : model_(model), e_(entity) {}
    std::string header() const;
    std::string source() const;

private:
    // The companions written with this class, the includes and declarations of a header, and the
    // parts of one class in a header and a source.
    std::vector<EntityWriter> companionWriters() const;
    void headerNeeds(std::set<std::string>& includes, std::set<std::string>& declared) const;
    std::string declaration() const;
    std::string definitions() const;
    // The parts of the definitions, in the order the source has them.
    std::string lifecycleSource() const;
    std::string generatedFindersSource() const;
    std::string findersSource() const;
    std::string pendingStateSource() const;
    std::string querySource() const;
    std::string subscriptionSource() const;
    std::string structureListSource() const;
    std::string primaryKeySource() const;
    std::string operationsSource() const;
    std::string relationsSource() const;
    std::string kindSource() const;
    std::string classEntries() const;
    void sourceNeeds(std::set<std::string>& includes) const;
    std::string personalizationHeader() const;
    std::string personalizationSource() const;
    bool hasOperation(const std::string& name) const;
    std::string structureHeader(const std::string& className, const std::vector<const Attribute*>& attrs, bool keyStruct) const;
    std::string structureSource(const std::string& className, const std::string& metadataName,
                                const std::vector<const Attribute*>& attrs, bool keyStruct) const;
    std::string attributeSpecs(const std::vector<const Attribute*>& attrs, bool structure) const;
    std::string operationSpecs() const;
    std::string metaData() const;
    std::string keyParams() const;  // "std::int64_t surrogateKey" or "const XKey& key"
    std::string keyValues() const;  // "{mobile::Value(surrogateKey)}" or "key.values()"
    std::string keyType() const;
    std::vector<const Attribute*> accessorAttributes() const;
    const Entity* logRecordClass() const;
    int relationshipIndex(const std::string& attributeName) const;

    const Model& model_;
    const Entity& e_;
};

}  // namespace mbogen
