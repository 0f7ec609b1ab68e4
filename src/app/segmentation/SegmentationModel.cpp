/*
 * Builds the panel's whole snapshot in one pass. The head row, or failing that the extended head,
 * gives the key and front; these complete the rule context, which then settles for each field
 * whether it may be changed, which list offers its values and which record holds its stored code.
 * Codes are turned into texts on the way, so the panel receives display strings. The seasonality
 * list and the point of sale's own seasonality are read last.
 */
#include "app/segmentation/SegmentationModel.h"

#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00VAL_NIVELIMAGEN.h"
#include "SUP_JOQ00VAL_TIPOESTABLECIM.h"
#include "SUP_MIRVOCRM_SEG_ATTRIB_CUST.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEG_ATTRIB_AUTH_CUST.h"
#include "SUP_MIRVOTEMPORALIDAD_CUST.h"
#include "app/common/OptionalText.h"
#include "app/config/Edition.h"
#include "app/segmentation/SegmentationRows.h"

namespace {

using Field = SegmentationModel::Field;

// Drives the loop in read(). A field left out of this list would keep its default row: not
// authorized, no options and no stored text.
constexpr Field kCampos[] = {Field::TipoEstablecimiento, Field::Imagen, Field::OPB, Field::Ensena};

// A client record's code as it may be shown: none while its change is a pending deletion.
template <class Record, class Code>
std::optional<std::string> codigoVisible(const std::shared_ptr<Record>& record, Code code) {
    // A missing record and a hidden code both come out as no value, so read() leaves the stored
    // text empty in either case.
    if (!record) return std::nullopt;
    if (!ZSegmentacionRules::muestraCodigo(record->pending(), record->pendingChange())) return std::nullopt;
    return ((*record).*code)();
}

std::optional<std::string> atributo(const SUP_MIRVOSEGMENTATION& s, Field f) {
    switch (f) {
        case Field::TipoEstablecimiento:
            return s.ZGC_TIPOESTAB();
        case Field::Imagen:
            return s.ZGC_SGNIVELIMG();
        case Field::OPB:
            return s.ZGC_OPB();
        case Field::Ensena:
            return s.ZGC_TIPO_TEMATICO();
    }
    return std::nullopt;
}

// The authorization table is consulted only in the JOQ/GC edition, by attribute, head front and
// relation. In another edition, or when no row matches, the code stays absent and
// codigoAutorizacion() decides from the edition flag and the front.
bool autorizado(const QString& campo, const QString& frenteCabecera, const ZSegmentacionRules::Contexto& c) {
    const bool edicion = kAppType == "JOQ" && kAppGes == "GC";
    std::optional<QString> codigo;
    if (edicion) {
        if (auto row = SUP_MIRVOSEG_ATTRIB_AUTH_CUST::findByPrimaryKey(campo.toStdString(), frenteCabecera.toStdString(),
                                                                       ZSegmentacionRules::kRelacion.toStdString()))
            codigo = textOf(row->AUTORIZACION());
    }
    return ZSegmentacionRules::autorizado(ZSegmentacionRules::codigoAutorizacion(edicion, codigo, frenteCabecera), c);
}

}  // namespace

const QString& SegmentationModel::attribute(Field field) {
    // Indexed by the enumerator's numeric value, so the order here must follow that of Campo:
    // value 0 yields ZGC_TIPOESTAB. A new field needs an entry here and a larger kFields.
    static const QString campos[kFields] = {QStringLiteral("ZGC_TIPOESTAB"), QStringLiteral("ZGC_SGNIVELIMG"),
                                            QStringLiteral("ZGC_OPB"), QStringLiteral("ZGC_TIPO_TEMATICO")};
    return campos[static_cast<std::size_t>(field)];
}

QString SegmentationModel::seasonalityText(const QString& code) const {
    for (const auto& v : seasonalityTypes)
        if (v.code == code) return v.text;
    return {};
}

// The first option with the code wins if the list repeats it, and an unknown code gives an empty
// text.
QString SegmentationModel::optionText(Field f, const QString& code) const {
    for (const auto& v : field(f).options)
        if (v.code == code) return v.text;
    return {};
}

SegmentationModel SegmentationModel::read(const QString& key, const Context& context) {
    SegmentationModel m;
    const std::string k = key.toStdString();
    // The extended head is queried only when there is no head row. With neither, pdvKey stays
    // absent and the front empty, and the reads that need the key are skipped.
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(k)) {
        m.pdvKey = textOf(head->PDV_KEY());
        m.frenteCabecera = textOf(head->FRENTE_COD());
    } else if (const auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(k); !ext.empty()) {
        m.pdvKey = textOf(ext.front()->PDV_KEY());
        m.frenteCabecera = textOf(ext.front()->FRENTE_COD());
    }
    // Has to follow the head lookup, because contexto() copies frenteCabecera into the rules'
    // context.
    const auto c = m.contexto(context);
    const bool cliente = ZSegmentacionRules::reglaCliente(c);
    const auto segmentacion = m.pdvKey ? SegmentationRows::segmentacion(m.pdvKey->toStdString()) : nullptr;
    m.hasSegmentation = segmentacion != nullptr;

    for (const Field f : kCampos) {
        FieldRow& row = m.fields[static_cast<std::size_t>(f)];
        const QString& campo = attribute(f);
        row.authorized = autorizado(campo, m.frenteCabecera, c);
        // The client rule can redirect only the establishment type and the image level; OPB and
        // Ensena take their options and value from the segmentation attributes whatever the
        // client.
        const bool deCliente = (f == Field::TipoEstablecimiento || f == Field::Imagen) && cliente;
        if (deCliente && f == Field::TipoEstablecimiento) {
            for (const auto& v : SUP_JOQ00VAL_TIPOESTABLECIM::findAll())
                row.options.push_back({kListaTipoEstablecimiento, textOf(v->COD_TIPOEST()), textOf(v->DESCRIPCION())});
        } else if (deCliente) {
            for (const auto& v : SUP_JOQ00VAL_NIVELIMAGEN::findAll())
                row.options.push_back({kListaNivelImagen, textOf(v->COD_IMAGEN()), textOf(v->DESCRIPCION())});
        } else {
            for (const auto& v : SUP_MIRVOCRM_SEG_ATTRIB_CUST::findBySEG_NAME(campo.toStdString()))
                row.options.push_back({textOf(v->SEG_NAME()), textOf(v->SEG_VALUE()), textOf(v->SEG_TEXT())});
        }
        if (deCliente) {
            // The options are already loaded at this point, so without a client code the picker
            // still has its list and only the stored text stays empty.
            if (context.cliente.empty()) continue;
            std::optional<std::string> code;
            if (f == Field::TipoEstablecimiento)
                code =
                    codigoVisible(SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey(context.cliente), &SUP_JOQ00CLIE_TIPOEST::COD_TIPOEST);
            else
                code = codigoVisible(SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey(context.cliente), &SUP_JOQ00CLIE_IMAGEN::COD_IMAGEN);
            // optionText() searches the options just pushed into this same row, since row refers
            // into m.fields; looking the text up before filling them would find nothing.
            if (code) row.stored = m.optionText(f, textOf(code));
            continue;
        }
        // Outside the client rule, these two fields show a stored value only when the context's
        // front is kFrenteFA. The front tested is the one passed in by the caller, not the head's.
        if ((f == Field::TipoEstablecimiento || f == Field::Imagen) && c.frente != ZSegmentacionRules::kFrenteFA) continue;
        if (!segmentacion) continue;
        const auto valor = atributo(*segmentacion, f);
        if (!valor || valor->empty()) continue;
        if (const auto text = SUP_MIRVOCRM_SEG_ATTRIB_CUST::findByPrimaryKey(campo.toStdString(), *valor))
            row.stored = textOf(text->SEG_TEXT());
    }

    for (const auto& t : SUP_MIRVOTEMPORALIDAD_CUST::findAll())
        m.seasonalityTypes.push_back({kListaTemporalidad, textOf(t->VALUE()), textOf(t->TEXTO())});
    if (m.pdvKey) {
        if (auto root = SUP_MIRVOPDV::findByPrimaryKey(m.pdvKey->toStdString())) {
            // Drop the cached children and reload the root before asking for OTHERDATA(), so that
            // the seasonality does not come from an earlier load.
            root->clearRelationshipObjects();
            root->refresh();
            const auto others = root->OTHERDATA();
            // Only the first row is used; without one, other stays absent, which differs from a
            // row whose values are empty.
            if (!others.empty()) {
                const auto& o = *others.front();
                m.other = Other{textOf(o.APERTURE_TIME()), o.APERTURE_DATE_INI(), o.APERTURE_DATE_FIN(), o.TIPO_TEMPORALIDAD()};
            }
        }
    }
    return m;
}
