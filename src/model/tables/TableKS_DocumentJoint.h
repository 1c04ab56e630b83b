// Attached documents: a file a user sent from a client, attached to a
// resource and kept as an external file of kind 1 in a sub-folder named after
// the resource's Ident; an attached document may be linked to contents of
// teaching progressions.
//
// The name of a new document's file comes from the client: it must be a bare
// file name (CheminRelatifDuFichier refuses anything else with
// ENomFichierRefuse), so that the stored path "<ident>\<name>" stays under
// the resource's sub-folder of the kind's root.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

inline constexpr uint32_t cGenreFichierExterneDocumentJoint = 1;

struct TypeDocumentJoint {
  uint32_t Ident = 0;
  uint32_t NumeroRessource = 0;       // the resource the document is attached to
  uint32_t NumeroFichierExterne = 0;  // the external file holding it
  QString PathOriginalSurClient{};    // the path the file had on the client (never opened)
};
KS_TYPE_RECORD_DECLAREE(TypeDocumentJoint)

KS_TABLE_EXTERNE(TypeDocumentJoint)
class TXiDocumentJoint_Base : public TXiSchema<TypeDocumentJoint> {
  KS_TABLE_SCHEMA(TXiDocumentJoint_Base, TypeDocumentJoint)
  // The relative path of the external file of a new document named ANom
  // attached to the resource ANumeroRessource: its Ident in decimal, "\",
  // ANom. EExceptionArticleInexistant when the resource does not exist,
  // ENomFichierRefuse when ANom is not a bare file name.
  void CheminRelatifDuFichier(uint32_t ANumeroRessource, const QString& ANom, QString& AChemin);
  // The same from the resource's Ident.
  static QString CheminRelatifDocumentJoint(uint32_t AIdentRessource, const QString& ANom);

  TCardinalDynArray IdentsParRessource(uint32_t ARessource) { return TrouverNumeros(Index(0), ARessource); }
  TCardinalDynArray IdentsParFichierExterne(uint32_t AFichier) { return TrouverNumeros(Index(1), AFichier); }
};

class TXiDocumentJoint : public TXiDocumentJoint_Base {
  KS_TABLE(TXiDocumentJoint, TXiDocumentJoint_Base)
};

struct TypeRelationDocumentJoint {
  uint32_t Ident = 0;
  uint32_t NumeroProgrammeContenu = 0;
  uint32_t NumeroDocumentJoint = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationDocumentJoint)

KS_TABLE_EXTERNE(TypeRelationDocumentJoint)
class TXiRelationDocumentJoint_Base : public TXiSchema<TypeRelationDocumentJoint> {
  KS_TABLE_SCHEMA(TXiRelationDocumentJoint_Base, TypeRelationDocumentJoint)
  // The documents linked to the content, in the order of the index by content.
  void DocumentsJointsDuProgrammeContenu(uint32_t ANumeroProgrammeContenu, TCardinalDynArray& ANumeros);
  // The links of the document, by content.
  TCardinalDynArray IdentsParDocumentJoint(uint32_t ADocument) { return TrouverNumeros(Index(0), ADocument); }
  // The link of the document and the content; 0 when none.
  uint32_t IdentParDocumentEtContenu(uint32_t ADocument, uint32_t AContenu) {
    return TrouverPremier(Index(0), ADocument, AContenu);
  }
};

class TXiRelationDocumentJoint : public TXiRelationDocumentJoint_Base {
  KS_TABLE(TXiRelationDocumentJoint, TXiRelationDocumentJoint_Base)
};

}  // namespace ks
