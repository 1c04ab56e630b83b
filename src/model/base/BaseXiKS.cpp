#include "model/base/BaseXiKS.h"

#include "model/base/GlobaleBaseXiKS.h"
#include "database/base/ParametresBase.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/OrdreTablesKS.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "model/parametres/ConfigurationModele.h"
#include "model/parametres/NotationModele.h"
#include "model/parametres/StatutProfesseurModele.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/Administre.h"
#include "model/tables/SchemaTable.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/TypesMessages.h"
#include "model/sql/TextesCours.h"
#include "model/places/SemaineEtPlace.h"
#include "model/tables/GenreTableHistorique.h"
#include "model/tables/TypesDemandeReservation.h"
#include "model/conteneurs/RessourcesEx.h"

namespace ks {

namespace base_xi_ks {
// Main thread only (see BaseXiKSGlobale); the list of open bases' global.
TBaseXi* baseGlobale = nullptr;
}  // namespace base_xi_ks

QString NomClasseParametresKS(TypeParametresKS AParametres) {
  // "pkTemps" -> "TParametresTemps"
  return QStringLiteral("TParametres") + TypeInfo<TypeParametresKS>()->NomsEnum[int(AParametres)].mid(2);
}

const std::vector<TypeParametresKS>& ReinitialisationParametresKS() {
  using enum TypeParametresKS;
  static const std::vector<TypeParametresKS> ordre{pkLibelleHeure,
                                                   pkLibelleSequence,
                                                   pkDemiPension,
                                                   pkSite,
                                                   pkConfiguration,
                                                   pkProprietes,
                                                   pkModificationTraduction,
                                                   pkStatutProfesseur,
                                                   pkExportICAL,
                                                   pkExportVelmara,
                                                   pkExportSQL,
                                                   pkExportTexte,
                                                   pkImportTexte,
                                                   pkArchivage,
                                                   pkSauvegarde,
                                                   pkSauvegardeMonoposte,
                                                   pkIndispoParDefaut,
                                                   pkNotation};
  return ordre;
}

TBaseXiKS::TBaseXiKS(int32_t AValeur, IGestionUtilisateurConnecte* AGestionUtilisateurConnecte,
                     IFabriqueParametresKS* AFabriqueParametres)
    : TBaseXi(AValeur),
      FGestionUtilisateurConnecte(AGestionUtilisateurConnecte),
      FFabriqueParametres(AFabriqueParametres) {}

TBaseXiKS::~TBaseXiKS() {
  // The factory's functions call the parameter sets: it goes before them.
  FFactoryTypeSemaineEtPlace.reset();
}

ITempsGrille* TBaseXiKS::ParametresTemps() const {
  TParametresBase* temps = Parametres(TypeParametresKS::pkTemps);
  // Parameter sets are not counted (the engine frees them): the answer outlives the Ptr.
  return temps ? Supports<ITempsGrille>(temps).get() : nullptr;
}

IPausesGrille* TBaseXiKS::PausesGrille() const {
  TParametresBase* demiPension = Parametres(TypeParametresKS::pkDemiPension);
  // Not counted either (see ParametresTemps).
  return demiPension ? Supports<IPausesGrille>(demiPension).get() : nullptr;
}

IConfigurationModele* TBaseXiKS::ConfigurationModele() const {
  TParametresBase* configuration = Parametres(TypeParametresKS::pkConfiguration);
  // Not counted either (see ParametresTemps).
  return configuration ? Supports<IConfigurationModele>(configuration).get() : nullptr;
}

INotationModele* TBaseXiKS::NotationModele() const {
  TParametresBase* notation = Parametres(TypeParametresKS::pkNotation);
  return notation ? Supports<INotationModele>(notation).get() : nullptr;  // not counted (see ParametresTemps)
}

IStatutProfesseurModele* TBaseXiKS::StatutProfesseurModele() const {
  TParametresBase* statuts = Parametres(TypeParametresKS::pkStatutProfesseur);
  return statuts ? Supports<IStatutProfesseurModele>(statuts).get() : nullptr;  // not counted (see ParametresTemps)
}

void TBaseXiKS::CreerParametres() {
  if (!FFabriqueParametres) return;
  for (std::size_t i = 0; i < NombreParametresKS; ++i) {
    Detenu<TParametresBase> parametres = FFabriqueParametres->CreerParametres(TypeParametresKS(i), *this);
    if (parametres) FParametresKS[i] = AjouterParametres(std::move(parametres));
  }
  FParametresConfiguration = dynamic_cast<IParametresConfiguration*>(Parametres(TypeParametresKS::pkConfiguration));
}

// The planning's table order (ListeTablesKS.def): a table comes after every
// table it keeps; a table written later takes its place there, the others
// keep their order. Its four parts are made by TablesBaseXiKS1.cpp to
// TablesBaseXiKS4.cpp, in that order; then the orders are checked.
void TBaseXiKS::CreerTables() {
  CreerTables1();
  CreerTables2();
  CreerTables3();
  CreerTables4();
  VerifierOrdreTablesKS(*this);
}

void TBaseXiKS::AssocierGenre(const TTypeInfo* AGenre, std::initializer_list<const char*> AClasses) {
  std::vector<TXiClientServeur_*> tables;
  for (const char* classe : AClasses) tables.push_back(TableDeNomClasse(this, QString::fromLatin1(classe)));
  AssocParGenre().Definir(AGenre, std::move(tables));
}

// One entry per value of each kind, in the order of the values.
void TBaseXiKS::AssocierGenresEtTables() {
  AssocierGenre(TypeInfo<TypeGenreAdministre>(), {"TXiCopieGroupeUtilisateur", "TXiCopieUtilisateur"});
  AssocierGenre(TypeInfo<TypeGenreApport>(), {"TXiCursus", "TXiModule"});
  AssocierGenre(TypeInfo<TypeGenreFamilles>(),
                {"TXiMatiere", "TXiRessource", "TXiRessource", "TXiEleve", "TXiRessource", "TXiCursus", "TXiModule",
                 "TXiCours", "TXiEntreprise", "TXiMaitreDeStage", "TXiPeriodeNotation", "TXiPanneauLumineux",
                 "TXiCalendrierNotation", "TXiCalendrier"});
  AssocierGenre(TypeInfo<TypeGenreRessource>(),
                {"TXiRessource", "TXiRessource", "TXiRessource", "TXiRessource", "TXiRessource", "TXiRessource"});
  AssocierGenre(TypeInfo<TypeGenreModifiant>(), {"TXiCopieUtilisateur", "TXiRessource"});
  AssocierGenre(TypeInfo<TypeGenreConnexion>(), {"TXiEleve", "TXiPersonnel", "TXiRessource", "TXiRessource",
                                                "TXiPanneauLumineux", "TXiResponsable"});
  AssocierGenre(TypeInfo<TypeGenreIndividu>(), {"TXiRessource", "TXiEleve", "TXiResponsable", "TXiPersonnel",
                                               "TXiEntreprise", "TXiMaitreDeStage"});
  AssocierGenre(TypeInfo<TypeDemandeurDemandeReservation>(), {"TXiRessource", "TXiCopieUtilisateur"});
  AssocierGenre(TypeInfo<TypeGenreTableHistorique>(),
                {"TXiEleve", "TXiEleveHistorique", "TXiRessource", "TXiRessourceHistorique"});
}

void TBaseXiKS::InitialiserValeursParDefaut() {
  if (ITempsGrille* temps = ParametresTemps()) temps->ReinitialiserParDefaut();
  InitialiserAutresParametresParDefaut();
}

void TBaseXiKS::InitialiserParametresNouvelleBase(const TypeParametresCreationTemps& ACreation) {
  VerifierParametresCreationTemps(ACreation);
  if (ITempsGrille* temps = ParametresTemps()) temps->InitialiserDepuisParametresCreation(ACreation);
  InitialiserAutresParametresParDefaut();
}

// The SQL import settings are left out: a new base keeps them at zero (no
// format name, inactive, on closing, hour 0, interval 0), as an emptied one
// keeps its own; their defaults are given only to an older base file that
// has no block of them.
void TBaseXiKS::InitialiserAutresParametresParDefaut() {
  for (TypeParametresKS p : ReinitialisationParametresKS())
    if (TParametresBase* parametres = Parametres(p)) parametres->InitialiserValeursParDefaut();
}

std::unique_ptr<TBaseXiKS> NouvelleBaseXiKS(int32_t AValeur, IGestionUtilisateurConnecte* AGestionUtilisateurConnecte,
                                            IFabriqueParametresKS* AFabriqueParametres) {
  return NouvelleBaseXi<TBaseXiKS>(AValeur, AGestionUtilisateurConnecte, AFabriqueParametres);
}

TBaseXiKS* BaseXiKSGlobale() { return dynamic_cast<TBaseXiKS*>(base_xi_ks::baseGlobale); }
TBaseXi** EmplacementBaseXiKSGlobale() { return &base_xi_ks::baseGlobale; }
void DefinirBaseXiKSGlobale(TBaseXiKS* ABase) { base_xi_ks::baseGlobale = ABase; }

KS_CLASSE_DEFINIE(TBaseXiKS)

}  // namespace ks
