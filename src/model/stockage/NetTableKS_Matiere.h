// The stored subjects ("MATIERE"), the links between two subjects
// ("RELATIONMATIERE") and the subjects of a resource
// ("RELATIONRESSOURCEMATIERE", in files from 5.0.0.0). One layout each; no
// initial rows (the subjects' manager creates none), no action.
//
//  - Subject: Ident, CodeMatiere, Identifiant, Libelle, NomComplet (texts),
//    CouleurMatiere (TColor), CoeffCCCA (Cardinal), MaxHeuresJour,
//    MaxHeuresHebdo (Integer: places of the grid a day and a week),
//    EstPublie, NonImprimable (1 byte each), IdentProprietaire (the owning
//    user copy: lenient reading, optional writing). While a base is opened
//    with another time grid, the two maxima are rescaled to it as a
//    resource's are (TGestionConversionGrilleHoraire::ConvertirMaximaRessource,
//    without the days of teachers).
//  - Link between subjects: Ident, IdentMatiere1, IdentMatiere2 (required).
//  - Subject of a resource: Ident, GenreRessource (1 byte), IdentRessource,
//    IdentMatiere (required), IdentMatierePerso (the resource's own subject
//    standing for it: optional).
//  - SQL "KAL_MATIERE" (unique index on LIBELLE, CODEMATIERE; its owner
//    column of the cardinal kind, with a foreign key to the user copies),
//    "KAL_REL_MATIERES", "KAL_REL_RESSOURCEMATIERE" (GENRERESSOURCE as the
//    genre's name).
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"

namespace ks {

struct TypeNetMatiere {
  uint32_t Ident = 0;
  QString CodeMatiere;
  QString Identifiant;
  QString Libelle;
  QString NomComplet;
  TColor CouleurMatiere = 0;
  uint32_t CoeffCCCA = 0;
  int32_t MaxHeuresJour = 0;
  int32_t MaxHeuresHebdo = 0;
  Boolean EstPublie;
  Boolean NonImprimable;
  uint32_t IdentProprietaire = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMatiere)

struct TypeNetRelationMatieres {
  uint32_t Ident = 0;
  uint32_t IdentMatiere1 = 0;
  uint32_t IdentMatiere2 = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationMatieres)

struct TypeNetRelationRessourceMatiere {
  uint32_t Ident = 0;
  uint8_t GenreRessource = 0;  // the ordinal of a TypeGenreRessource
  uint32_t IdentRessource = 0;
  uint32_t IdentMatiere = 0;
  uint32_t IdentMatierePerso = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationRessourceMatiere)

class TNetMatiere : public TNetXiKSColonnes<TNetMatiere, TypeMatiere, TypeNetMatiere> {
  KS_NET_COLONNES(TNetMatiere, TypeMatiere, TypeNetMatiere)
  // The maxima count places of the grid: converted into the grid the base is opened with.
  void ApresLectureArticle(const TypeNetMatiere& AEnregistrement, TypeMatiere& ARecord, Ptr<IResultat>& AErreur);
};

class TNetRelationMatieres : public TNetXiKSColonnes<TNetRelationMatieres, TypeRelationMatieres, TypeNetRelationMatieres> {
  KS_NET_COLONNES(TNetRelationMatieres, TypeRelationMatieres, TypeNetRelationMatieres)
};

class TNetRelationRessourceMatiere : public TNetXiKSColonnes<TNetRelationRessourceMatiere, TypeRelationRessourceMatiere, TypeNetRelationRessourceMatiere> {
  KS_NET_COLONNES(TNetRelationRessourceMatiere, TypeRelationRessourceMatiere, TypeNetRelationRessourceMatiere)
};

// A new base has no subject.
class TGestionnaireArticlesInitiauxMatiere : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxMatiere, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void ApresArticlesInitiaux(int32_t) override {}
};

}  // namespace ks
