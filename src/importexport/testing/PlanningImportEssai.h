// The planning base the product's import and export tests run on: the
// business services' stand (services/testing/ServicesKSEssai.h: a test base,
// its persisted base, the proxy list the server makes) and a builder that
// makes every record through the real services, as a client would: subjects,
// teachers, promotions with partitions, TD and options, groups, rooms and
// room groups, courses on weeks, calendars, periods, families, students and
// guardians. Nobody is connected (the server's own work holds every
// modification right) unless a test connects someone.
//
// A builder call that the service refuses raises: a fixture that cannot be
// built fails its test. Later tests add what they need here, never a fake.
//
// Threads: the test's. Ownership: the fixture owns its stand.
#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "core/serialisation/ValeursChiffrees.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_Option.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/interfaces/ServiceKS_SousFamille.h"
#include "model/interfaces/ServiceKS_TD.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks::test {

// The colour of what an import creates (grey).
inline constexpr TColor cGrisEssai = 0x808080;

struct TPlanningImportEssai {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;

  TPlanningImportEssai() { EtatMoteurPlacement().Reinitialiser(); }

  template <class I>
  Ptr<I> Service() {
    return Stand.Local<I>();
  }

  uint32_t Matiere(const QString& ALibelle, const QString& ACode = {}, TColor ACouleur = 0x00FF00) {
    uint32_t n = 0;
    Service<IServiceMatiere>()->Creer(ACode, ALibelle, ACouleur, n);
    return n;
  }
  uint32_t Civilite(const QString& ANom) {
    uint32_t n = 0;
    Service<IServiceCivilite>()->Creer(ANom, n);
    return n;
  }
  uint32_t Professeur(const QString& ANom, const QString& APrenom = {}, const QString& ACode = {}) {
    uint32_t n = 0;
    Service<IServiceProfesseur>()->Creer(ACode, ANom, APrenom, 0, n);
    return n;
  }
  // A teacher's row as an older base may hold it, written to the table: the
  // service refuses an exact namesake of a teacher.
  uint32_t ProfesseurHerite(const QString& ANom, const QString& APrenom = {}, const QString& ACode = {}) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = ANom;
    r.Prenom = APrenom;
    r.Code = ACode;
    return B.XiRessource()->CreerArticle(r);
  }
  // The teacher's CAS login; a resource's identifier (UID).
  void LoginCAS(uint32_t AProfesseur, const QString& ALogin) {
    TypeLoginChiffre login;
    login.SetValeurEnClair(ALogin);
    Service<IServiceProfesseur>()->ModifierIdentifiantCAS(AProfesseur, login);
  }
  void Identifiant(uint32_t ARessource, const QString& AIdentifiant) {
    Service<IServiceRessource>()->ModifierIdentifiant(ARessource, AIdentifiant);
  }
  // The resource teaches (or is taught) the subject.
  void AjouterMatiere(uint32_t ARessource, uint32_t AMatiere) {
    uint32_t n = 0;
    Service<IServiceRessource>()->AjouterMatiere(ARessource, AMatiere, Ressource(ARessource).Genre, n, 0);
  }
  uint32_t Promotion(const QString& ANom, const QString& ACode = {}, TColor ACouleur = 0x0000FF) {
    uint32_t n = 0;
    Service<IServiceClasse>()->Creer(ACode, ANom, 0, ACouleur, n);
    return n;
  }
  uint32_t Partition(uint32_t APromotion, const QString& ANom) {
    uint32_t n = 0;
    Service<IServicePartition>()->Creer(ANom, APromotion, n);
    return n;
  }
  uint32_t TD(uint32_t APartition, const QString& ANom, const QString& ACode = {}) {
    uint32_t n = 0;
    Service<IServiceTD>()->Creer(ACode, ANom, 0xFF0000, APartition, true, 0, n);
    return n;
  }
  uint32_t Option(uint32_t APartition, const QString& ANom, const QString& ACode = {}) {
    uint32_t n = 0;
    Service<IServiceOption>()->Creer(ACode, ANom, 0xFF0000, APartition, 0, n);
    return n;
  }
  uint32_t Groupe(const QString& ANom, const QString& ACode = {}) {
    uint32_t n = 0;
    Service<IServiceGroupe>()->Creer(ACode, ANom, 0, 0x00FFFF, n);
    return n;
  }
  uint32_t Salle(const QString& ANom, const QString& ACode = {}) {
    uint32_t n = 0;
    Service<IServiceSalle>()->Creer(ACode, ANom, 0, n);
    return n;
  }
  // A group of rooms standing for ANombre rooms, holding ASalles.
  uint32_t GroupeDeSalles(const QString& ANom, int32_t ANombre, std::initializer_list<uint32_t> ASalles = {}) {
    const uint32_t groupe = Salle(ANom);
    Service<IServiceSalle>()->ModifierNombreSalles(groupe, ANombre);
    if (ASalles.size() > 0) {
      const std::vector<uint32_t> salles(ASalles);
      Service<IServiceSalle>()->ModifierGroupeDeSalleDuTableau(salles, groupe,
                                                              TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    }
    return groupe;
  }
  // A course of ADuree on AResources, on the weeks ASemaines (fixed) or
  // potentially on them (mobile).
  uint32_t Cours(uint32_t AMatiere, std::initializer_list<uint32_t> ARessources, const TypeDomaine& ASemaines,
                 bool AMobile = false, int32_t ADuree = 2) {
    const std::vector<uint32_t> ressources(ARessources);
    TDomaineDynArray domaines(ressources.size(), ASemaines);
    uint32_t n = 0;
    Service<IServiceCours>()->Creer(AMatiere, ADuree, ressources, domaines, false, ASemaines, ASemaines,
                                    ASemaines.NombreSemaines(), AMobile, false, {}, n);
    return n;
  }
  uint32_t Calendrier(const QString& ALibelle) {
    uint32_t n = 0;
    Service<IServiceCalendrier>()->Creer(ALibelle, 0, false, n);
    return n;
  }
  uint32_t Periode(uint32_t ACalendrier, const QString& ALibelle, const TypeDomaine& ASemaines, uint32_t AOrdre) {
    uint32_t n = 0;
    Service<IServicePeriode>()->Creer(ALibelle, ACalendrier, ASemaines, AOrdre, n);
    return n;
  }
  uint32_t Famille(const QString& ANom, std::initializer_list<TypeGenreFamilles> AGenres) {
    TypeGenresFamilles genres;
    for (const TypeGenreFamilles g : AGenres) genres.Inclure(g);
    uint32_t n = 0;
    Service<IServiceFamille>()->Creer(genres, ANom, n);
    return n;
  }
  uint32_t SousFamille(uint32_t AFamille, const QString& ANom) {
    uint32_t n = 0;
    Service<IServiceSousFamille>()->Creer(ANom, AFamille, n);
    return n;
  }
  uint32_t Eleve(const QString& ANom, const QString& APrenom) {
    uint32_t n = 0;
    Service<IServiceEleve>()->Creer(ANom, APrenom, 0, false, n);
    return n;
  }
  void Inscrire(uint32_t AEleve, uint32_t ARessource, TDateTime AEntree = 0) {
    uint32_t n = 0;
    Service<IServiceEleve>()->InsererDansLaRessource(AEleve, ARessource, AEntree, n);
  }

  // The resource's row.
  TypeRessource Ressource(uint32_t ANumero) { return B.XiRessource()->Lire(ANumero); }
  // How many rows the table holds.
  template <class X>
  static int32_t Nombre(X* ATable) {
    return ATable->NombreArticles();
  }
};

}  // namespace ks::test
