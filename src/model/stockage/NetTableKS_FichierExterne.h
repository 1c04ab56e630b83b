// The stored external files ("FICHIEREXTERNE", in files from 7.0.0.0), the
// documents teachers attach ("DOJ", from 7.0.0.0) and the links between an
// attached document and a programme content ("RDJ", from 7.0.0.0). One
// layout each; no initial rows, no action.
//
// The external files are stored alike by every product of the maker: their
// descriptor TNetFichierExterneCP holds the stored record (the row's own
// layout: Ident, Genre (Cardinal), CheminRelatif (text, "\" separators, as
// the row keeps it: the table resolves it under its kind's folder, never
// outside), Taille (Int64), Checksum (text); plain copies both ways) and
// the SQL export; TNetFichierExterne is the planning's registration. Around
// the files on disk:
//  - registering the table hands it the base's name, from which it rebuilds
//    its files configuration (not for a working copy, state 9, 0x200);
//  - after the base is read (its journal replayed too: the base's step
//    after a reading calls RetablirFichiersApresLecture), a file of the
//    base's own data version (both taken to three numbers) brings the files
//    on disk back to the state the base recorded, through the external
//    files' service of the base's proxy list (when it has one; not for a
//    received stream, state 11, 0x800); a converted older file does not;
//  - after the table is written, the service forgets that state (not for a
//    working copy).
//
//  - Attached document: Ident, IdentProfesseur (the teacher, a resource),
//    IdentFichierExterne (required both), PathOriginalSurClient (text: the
//    path on the client it came from, never opened).
//  - Link: Ident, IdentProgrammeContenu, IdentDocumentJoint (required).
//  - SQL: "KAL_FICHIEREXTERNE" (TAILLE: the low 32 bits of the size, signed),
//    "KAL_DOCUMENTJOINT" (no index), "KAL_REL_DOCUMENTJOINT".
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_DocumentJoint.h"

namespace ks {

// The stored record is the row's own layout.
using TypeNetFichierExterneCP = TypeFichierExterne;

struct TypeNetDocumentJoint {
  uint32_t Ident = 0;
  uint32_t IdentProfesseur = 0;
  uint32_t IdentFichierExterne = 0;
  QString PathOriginalSurClient;
};
KS_TYPE_RECORD_DECLAREE(TypeNetDocumentJoint)

struct TypeNetRelationDocumentJoint {
  uint32_t Ident = 0;
  uint32_t IdentProgrammeContenu = 0;
  uint32_t IdentDocumentJoint = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationDocumentJoint)

class TNetFichierExterneCP : public TNetXiKSColonnes<TNetFichierExterneCP, TypeFichierExterne, TypeNetFichierExterneCP> {
  KS_NET_COLONNES(TNetFichierExterneCP, TypeFichierExterne, TypeNetFichierExterneCP)
  // What every table does after it is read, then the rollback of the files
  // on disk asked for the end of the reading.
  void ApresLecture(Ptr<IResultat>& AErreur) override;
  // The rollback asked by the last reading, once (the base's step after a reading).
  void RetablirFichiersApresLecture();
  // The rollback state forgotten.
  void ApresEcriture(Ptr<IResultat>& AErreur) override;

 private:
  bool FRetablissementDemande = false;
};

class TNetFichierExterne : public TNetFichierExterneCP {
  KS_CLASSE_DECLAREE(TNetFichierExterne, TNetFichierExterneCP)
 public:
  using TNetFichierExterneCP::TNetFichierExterneCP;
};

class TNetDocumentJoint : public TNetXiKSColonnes<TNetDocumentJoint, TypeDocumentJoint, TypeNetDocumentJoint> {
  KS_NET_COLONNES(TNetDocumentJoint, TypeDocumentJoint, TypeNetDocumentJoint)
};

class TNetRelationDocumentJoint : public TNetXiKSColonnes<TNetRelationDocumentJoint, TypeRelationDocumentJoint, TypeNetRelationDocumentJoint> {
  KS_NET_COLONNES(TNetRelationDocumentJoint, TypeRelationDocumentJoint, TypeNetRelationDocumentJoint)
};

}  // namespace ks
