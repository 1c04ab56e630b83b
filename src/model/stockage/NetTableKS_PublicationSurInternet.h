// The stored web-publication settings ("PUBLICATIONSURINTERNET") and their
// default tree.
//
//  - TypeNetPublicationSurInternet: the row's fields in its order; only
//    TypeVariable is wider (a Cardinal holding the kind's ordinal). Reading
//    keeps its low 8 bits, writing zero-extends it. One layout for every
//    data version.
//  - SQL: "KAL_PUBLICATIONSURINTERNET": IDENT (Cardinal, not null), IDENTPERE
//    (reference, NULL for 0), NOM (text of 255, not null), TYPEVARIABLE (the
//    kind's name, text of 50), INDICE (Cardinal, not null), VALEUR,
//    VALEURPARDEFAUT (texts of 255), PUBLIE, MODIFIE (booleans); primary key
//    "PK_KAL_PUBLICATIONSURINTERNET" (IDENT), unique index
//    "IX_KAL_PUBLICATIONSURINTERNET" (NOM, IDENTPERE, INDICE). The two values
//    of a row named "MotDePasse" (a tab's password) are exported empty: a
//    password set by a user would otherwise sit in clear in every export.
//  - While a time-grid conversion runs, the sets of places "HorairesGrille"
//    and "HorairesPlanning" are read into the new grid.
//  - Initial rows: every load that is not a plain reading brings the table up
//    to the default tree (TGestionnaireArticlesInitiauxPublicationSurInternet).
//
// Threads: the main thread.
#pragma once

#include <vector>

#include "core/application/InformationApplication.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_PublicationSurInternet.h"

namespace ks {

struct IServicePublicationSurInternet;
class TypeEnsembleCardinal;

struct TypeNetPublicationSurInternet {
  uint32_t Ident = 0;
  uint32_t IdentPere = 0;
  QString Nom;
  uint32_t TypeVariable = 0;
  uint32_t Indice = 0;
  QString Valeur;
  QString ValeurParDefaut;
  Boolean Publie{};
  Boolean Modifie{};
};
KS_TYPE_RECORD_DECLAREE(TypeNetPublicationSurInternet)

// --- the text forms of values ------------------------------------------------------------

// The text of a value as the publication settings hold it: "true"/"false";
// decimal digits; "#RRGGBB" (a system colour "#F0F0F0"); 52 characters "0"
// or "1", week 1 first; "[2..4,7]" (ascending, runs first..last, "[]").
QString ValeurHttpBoolean(bool AValeur);
QString ValeurHttpCardinal(uint32_t AValeur);
QString ValeurHttpCouleur(TColor AValeur);
QString ValeurHttpDomaine(const TypeDomaine& AValeur);
QString ValeurHttpEnsembleCardinal(const TypeEnsembleCardinal& AValeur);

// The text AValeur of a row of kind AType read as its value and written
// back in the text form above, in ATexte; false (ATexte empty) when the
// text does not read as a value of that kind, and for the kinds without a
// text form here (their text is kept as it is).
bool RelireValeurHttp(TypeHttpVariable AType, const QString& AValeur, QString& ATexte);

// The set of places AValeur (a set of cardinals) in the new grid: each place
// x becomes (APlacesParHeure x (x mod APlacesParJourLues)) div
// APlacesParHeureLues. False, AValeur left as it is, when the text is not a
// set or a figure is not positive.
bool ConvertirPlacesHttp(QString& AValeur, int32_t APlacesParHeure, int32_t APlacesParJourLues,
                         int32_t APlacesParHeureLues);

// --- the descriptor ---------------------------------------------------------------------

// Its column table: NetTableKS_PublicationSurInternet.cpp; after a read,
// the places of a grid converted (see above).
class TNetPublicationSurInternet
    : public TNetXiKSColonnes<TNetPublicationSurInternet, TypePublicationSurInternet, TypeNetPublicationSurInternet> {
  KS_NET_COLONNES(TNetPublicationSurInternet, TypePublicationSurInternet, TypeNetPublicationSurInternet)
  void ApresLectureArticle(const TypeNetPublicationSurInternet&, TypePublicationSurInternet& ARecord,
                           Ptr<IResultat>&);
};

// --- the default tree -------------------------------------------------------------------

// Brings the table up to the default tree, through the publication service:
//  1. ensures every variable of the tree, parents first: a missing one is
//     created (published or not, Modifie false); one of the same kind that
//     no user changed gets the tree's publication and value; one changed by
//     a user (Modifie) is kept as it is; one of another kind is only used as
//     the parent of the tree's children under it;
//  2. for a base file older than 10.0.0, carries the display modes users
//     chose ("ModeAffichage", a web set) over to "ParametreAffichage";
//  3. deletes the rows no longer in the tree, leaves first: a row some row
//     still names as its parent waits for a later sweep; the sweeps end
//     when one deletes nothing.
// A refused creation leaves the variable out (and its children go to the
// root); a refused deletion leaves the row to a later pass. A variable that
// already holds what the tree gives costs no service call: a complete tree
// is only looked up.
class TGestionnaireArticlesInitiauxPublicationSurInternet : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxPublicationSurInternet, TGestionnaireArticlesInitiauxKS)
 public:
  TGestionnaireArticlesInitiauxPublicationSurInternet(TBaseXiKS* ABaseXi, const TypeVersion& AVersionFichier)
      : TGestionnaireArticlesInitiauxKS(ABaseXi), FVersionFichier(AVersionFichier) {}
  // Nothing with ALecture; else the pass.
  void CreerArticlesInitiaux(bool ALecture) override;
  // The rows the last pass deleted.
  int32_t NombreSupprimes() const { return FNombreSupprimes; }
  const TypeVersion& VersionFichier() const { return FVersionFichier; }

  // The Ident of the variable of that parent, name and index, ensured (see
  // above); 0 when its creation was refused.
  uint32_t AssurerVariable(uint32_t AIdentPere, const QString& ANom, uint32_t AIndice, const QString& AValeur,
                           TypeHttpVariable AType, bool APublie, bool AModifie = false);

 private:
  uint32_t Categorie(uint32_t APere, const QString& ANom, uint32_t AIndice, bool APublie = true);
  void Booleen(uint32_t APere, const QString& ANom, bool AValeur, bool APublie = true);
  void Chaine(uint32_t APere, const QString& ANom, const QString& AValeur, bool APublie = true);
  void Nombre(uint32_t APere, const QString& ANom, uint32_t AValeur, bool APublie = true, uint32_t AIndice = 0);
  void Couleur(uint32_t APere, const QString& ANom, TColor AValeur, bool APublie = true);
  void Domaine(uint32_t APere, const QString& ANom, const TypeDomaine& AValeur, bool APublie = true);
  void Ensemble(uint32_t APere, const QString& ANom, const TypeEnsembleCardinal& AValeur, bool APublie = true);

  void AssurerArbre();
  void AssurerPageAccueil();
  void AssurerEspace(uint32_t AEspace);
  void AssurerOngletsEspace(uint32_t AIdentEspace, uint32_t AEspace);
  void AssurerPlanningGeneral();
  void AssurerRessource(uint32_t AGenre);
  void ReporterModesAffichage();
  void Balayer();

  bool EstConserve(uint32_t ANumero) const { return ANumero < FConserves.size() && FConserves[ANumero]; }
  void Conserver(uint32_t ANumero);

  TypeVersion FVersionFichier;
  int32_t FNombreSupprimes = 0;
  // During a pass only.
  TXiPublicationSurInternet* FTable = nullptr;
  IServicePublicationSurInternet* FService = nullptr;
  std::vector<bool> FConserves;  // by article number
};

}  // namespace ks
