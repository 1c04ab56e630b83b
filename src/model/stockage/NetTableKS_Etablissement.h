// The stored establishments ("ETABLISSEMENT", in files from 7.0.0.0).
//
//  - TypeNetEtablissement: Ident, Nom, RangEtablissement (Cardinal: 0 main,
//    1 secondary), Adresse, IdentGenreEtablissement (the kind's Ident; an
//    Ident that matches no kind reads as none with a conversion error),
//    NumeroRNE, CP, Ville, TelSecretariat, Fax (texts), Sensible (Boolean),
//    OrigineConstruction (Cardinal; the row's one byte, zero-extended on
//    writing, its low byte on reading), CheminExportationVelmara,
//    NumeroHebergement (texts). No older layout.
//  - SQL "KAL_ETABLISSEMENT": IDENT (cardinal, not null), NOM (255),
//    RANGETABLISSEMENT (50: "Principal", "Secondaire", else empty), ADRESSE
//    (255), IDENTGENREETABLISSEMENT (reference), NUMERORNE (8), CP (8), VILLE
//    (30), TELSECRETARIAT (20), FAX (20), SENSIBLE (boolean),
//    ORIGINECONSTRUCTION (50: "NouvelleBase", "Autre"),
//    CHEMINEXPORTATIONVELMARA (255), NUMEROHEBERGEMENT (255); primary key
//    "PK_KAL_ETABLISSEMENT"; foreign key "FK_ETABLISSEMENTGENREETABL" to the
//    kinds; unique index "IX_KAL_NUMERORNE" (NUMERORNE).
//  - The main establishment (initial rows, every run): the establishment of
//    rank 0; when there is none and the base is not being read, a new one
//    named after the configuration's NomEtablissementSPR (the table's default
//    name when empty), no kind, not sensitive, OC_NouvelleBase. It becomes the
//    table's default establishment (0 when none).
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Etablissement.h"

namespace ks {

struct TypeNetEtablissement {
  uint32_t Ident = 0;
  QString Nom;
  uint32_t RangEtablissement = 0;
  QString Adresse;
  uint32_t IdentGenreEtablissement = 0;
  QString NumeroRNE;
  QString CP;
  QString Ville;
  QString TelSecretariat;
  QString Fax;
  Boolean Sensible{};
  uint32_t OrigineConstruction = 0;
  QString CheminExportationVelmara;
  QString NumeroHebergement;
};
KS_TYPE_RECORD_DECLAREE(TypeNetEtablissement)

using TNetXiKSTypeEtablissement = TNetXiKSType<TypeEtablissement, TypeNetEtablissement>;

class TNetEtablissement : public TNetXiKSColonnes<TNetEtablissement, TypeEtablissement, TypeNetEtablissement> {
  KS_NET_COLONNES(TNetEtablissement, TypeEtablissement, TypeNetEtablissement)
};

class TGestionnaireArticlesInitiauxEtablissement : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxEtablissement, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // The main establishment (see the header); ALecture: the base is being read.
  void CreerArticlesInitiaux(bool ALecture) override;
};

}  // namespace ks
