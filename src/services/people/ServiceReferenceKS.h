// The common frame of the planning's reference-list services (titles,
// family situations, professions, countries, provinces, kinship links,
// places): a service over one table of a planning base that registers one
// proxy for the planning's clients, its article-number parameters bound to
// their tables as declared data.
//
// Bindings. A service lists its bindings (TypeLiaisonParametre: method,
// parameter, whether it is a number or a whole row, which table) and
// DeclarerProxies applies them to the description of its interface before
// the proxy is made; a method or parameter name the interface does not have
// makes the registration fail (SetSerialisateurNumeroArticle raises), so a
// misspelt binding never leaves a number travelling unconverted. A number
// bound to Administre names a user copy or a user-group copy, as the
// method's AGenreAdministre says.
//
// Rights. ExigerUnDe refuses with the rights refusal unless the connected
// user holds one of the rights named (the lists a title, a country or a
// place feeds are those of students and guardians: either modification
// right lets a user keep them).
//
// Threads: the main thread. Ownership: as TServiceKS (the proxy holds the
// service; the service points at its table without owning it).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "core/objects/Guid.h"
#include "database/services/GestionProxies.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TXiClientServeur_;
struct IInfoServiceInvocable;

// Where a bound parameter points: the service's own table, or another
// table of the planning.
enum class TypeTableLiaison : uint8_t {
  Service,
  Pays,
  Ressource,
  QuotitesProfesseur,
  AutorisationProfesseur,
  Civilite,
  Lieu,
  Province,
  FichierExterne,
  StatutProfesseur,
  CoutHoraire,
  TrajetSite,
  Matiere,
  CopieUtilisateur,
  Calendrier,
  TypologieCours,
  Ponderation,
  Site,
  SousFamille,
  Famille,
  GenreEtablissement,
  // A user copy or a user-group copy, as the method's AGenreAdministre says.
  Administre,
  Assurance,
  Mutuelle,
  MotifCotisation,
  ModaliteAdmission,
  // A row of the table of a family kind, as the method's parameter ParametreGenre says.
  ParGenreFamille,
  LettreType,
  SMSType,
  MotifAbsence,
  Eleve,
  Cours,
  RelationRessourceEleve,
  // A user copy or a resource, as the modifier's kind (ParametreGenre) says.
  ParGenreModifiant,
  Cursus,
  Module,
  RelationCursusModule,
  MatiereCursus,
  LibelleMatiereCursus,
  ApportCursus,
  RessourceCursus,
  PersonnalisationCursus,
  Periode,
  Programme,
  ProgrammeContenu,
  URL,
  DocumentJoint,
  // A curriculum or a module, as the method's parameter ParametreGenre (a
  // TypeGenreApport) says.
  ParGenreApport,
  CopieGroupeUtilisateur,
  HistoriqueCoursDemande,
  HistoriqueRessourceDemande,
  DestinataireDemande,
  RelationPanneauRessource,
  // A teacher (a resource) or a user copy, as the method's AGenreDemandeur says.
  ParDemandeur,
  Entete,
  LettreEnvoyee,
  // A row of the table of a kind of person (TypeGenreIndividu), as the parameter ParametreGenre says.
  ParGenreIndividu,
  Situation,
  Profession,
  LienParente,
  Responsable,
  Entreprise,
  ActiviteEntreprise,
  FonctionDansEntreprise,
  MaitreDeStage,
  Stage,
  AvantageEnNature,
  DocumentDeStage,
};

// One binding of a service's description: parameter AParametre (".Elements"
// after an open array's name) of method AMethode is an article number (or,
// with Article, a whole row) of table ATable.
struct TypeLiaisonParametre {
  const char* Methode;
  const char* Parametre;
  TypeTableLiaison Table = TypeTableLiaison::Service;
  bool Article = false;
  // With ParGenreFamille and ParGenreApport: the parameter whose kind chooses the table.
  const char* ParametreGenre = nullptr;
};

// The table a binding to ATable names on ABaseXiKS: AService (the
// service's own table) for Service and for the kinds whose table another
// parameter chooses.
TXiClientServeur_* TableDeLiaison(TBaseXiKS& ABaseXiKS, TypeTableLiaison ATable, TXiClientServeur_* AService);

class TServiceReferenceKS : public TServiceKS {
  KS_CLASSE_DECLAREE(TServiceReferenceKS, TServiceKS)
 public:
  // Over ATable (the service's own table, not owned), registering a proxy
  // of interface AInterface for the client kinds ATypesDeClient (the
  // planning's clients unless said) with ALiaisons.
  TServiceReferenceKS(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS,
                      TXiClientServeur_* ATable, const TGUID& AInterface, std::span<const TypeLiaisonParametre> ALiaisons,
                      uint32_t ATypesDeClient = TypeDeClientPlanning);

  TXiClientServeur_* Table() const { return FTable; }
  std::span<const TypeLiaisonParametre> Liaisons() const { return FLiaisons; }

 protected:
  void DeclarerProxies() override;
  // Called with the description once the bindings are set, before the proxy
  // is made (special authorisations of methods); nothing here.
  virtual void CompleterDescription(IInfoServiceInvocable* ADescription);
  // Raises the rights refusal unless the connected user holds one of ADroits.
  void ExigerUnDe(std::initializer_list<Droit> ADroits);
  // The table a binding names.
  TXiClientServeur_* TableDe(TypeTableLiaison ATable) const;

 private:
  TXiClientServeur_* FTable;  // not owned
  TGUID FInterface;
  std::span<const TypeLiaisonParametre> FLiaisons;
  uint32_t FTypesDeClient;
};

}  // namespace ks
