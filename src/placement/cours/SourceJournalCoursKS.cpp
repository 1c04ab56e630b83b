/*
 * Answers the course-operation journal's questions by reading the planning base at the moment each
 * one is asked, and builds the journal on top of that source. Nothing is cached between calls, so
 * a changed setting or course shows in the next answer. Texts that may raise go through one
 * wrapper that turns the exception into an empty text, and a missing helper object gives an empty,
 * false or zero answer. The factory at the end hands a new source to the journal, which becomes
 * its owner.
 */
#include "placement/cours/SourceJournalCoursKS.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/objects/Exception.h"
#include "database/base/ParametresBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/parametres/ConfigurationModele.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesVisu.h"
#include "model/requetes/RequetesVisuCours.h"
#include "model/serveur/JournalisationOperationCours.h"
#include "model/services/DerniereOperationCours.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/cours/TextesPonderation.h"
#include "placement/moteur/GardeCurseur.h"

namespace ks {

namespace {

// The weighting's text as the journal writes it: "0", "N" or "N/D".
constexpr uint8_t FormatPonderationJournal = 3;

// The text AFonction answers; empty when it raises (a missing row, a base
// without time parameters).
QString TexteOuVideJournal(const std::function<QString()>& AFonction) {
  // Each text has its own call to this wrapper, so one failure costs one field: if the dates
  // raise, the subject and duration already read stay filled. Only Exception and its subclasses
  // are absorbed; another type of exception passes through.
  try {
    return AFonction();
  } catch (const Exception&) {
    return QString();
  }
}

class TSourceJournalOperationCoursKS final : public ISourceJournalOperationCours {
 public:
  explicit TSourceJournalOperationCoursKS(TBaseXiKS& ABase) : FBase(ABase) {}

  bool ConserverTrace() override {
    IConfigurationModele* configuration = Configuration();
    return configuration && configuration->ConserverTrace();
  }

  uint32_t JoursConservationJournaux() override {
    IConfigurationModele* configuration = Configuration();
    return configuration ? configuration->JoursConservationJournaux() : 0;
  }

  QString NomFichierBase() override {
    // Two steps can fail, no configuration set or a set without persistence, and both give the
    // empty name.
    TParametresBase* parametres = FBase.Parametres(TypeParametresKS::pkConfiguration);
    IPersistanceParametresBase* persistance = parametres ? parametres->Persistance() : nullptr;
    return persistance ? persistance->NomFichierBase() : QString();
  }

  void AuteurDerniereOperation(QString& ANom, bool& AEnseignant) override {
    // Both outputs are reset before the early return, so the caller never keeps the author of a
    // previous line.
    ANom.clear();
    AEnseignant = false;
    const TGestionDerniereOperationCours* suivi = TGestionDerniereOperationCours::De(FBase);
    TRequetesVisuCours* visu = FBase.RequetesVisu().Cours;
    if (!suivi || !visu) return;
    const TypeModifiant& auteur = suivi->Modifiant();
    // Set before the name is read: if the label raises, the answer is still a teacher, with an
    // empty name.
    AEnseignant = auteur.Genre == TypeGenreModifiant::dmRessource;
    // A teacher without first name: no blank after the name.
    ANom = TexteOuVideJournal([&] {
      return visu->LibelleModifiant(auteur, {TypeParametreAffichage::PAI_Nom, TypeParametreAffichage::PAI_Prenom});
    }).trimmed();
  }

  bool TextesCours(uint32_t ANumero, TypeTextesCoursJournal& ATextes) override {
    TXiCours& table = *FBase.XiCours();
    // Existence is checked before ATextes is touched: on false the caller's structure keeps what
    // it held.
    const TypeCours* rangee = RangeeOuNil(table, ANumero);
    if (!rangee) return false;
    // A copy, so that the week and weighting fields used further down do not depend on the row
    // pointer staying valid through the queries in between.
    const TypeCours cours = *rangee;
    // Starting from a blank structure keeps a text of an earlier course from surviving where a
    // query helper is absent.
    ATextes = TypeTextesCoursJournal();
    if (TRequetesVisuCours* visu = FBase.RequetesVisu().Cours) {
      ATextes.Matiere = TexteOuVideJournal([&] { return visu->LibelleMatiere(ANumero, {TypeParametreAffichage::PAI_Nom}); });
      ATextes.Duree = TexteOuVideJournal([&] { return visu->LibelleDuree(ANumero); });
      ATextes.Dates = TexteOuVideJournal(
          [&] { return visu->LibelleDates(ANumero, cDomaineComplet, QStringLiteral("au dd mmm")); });
    }
    RessourcesDuCours(ANumero, ATextes);
    // A course that is not mobile counts the weeks of a set: placed on weeks 1 to 3 it gives 3;
    // with no placed week and potential weeks 5 and 6 it gives 2.
    if (cours.CoursMobile)
      ATextes.NombreSemaines = cours.NombreSemaines;
    else
      ATextes.NombreSemaines = (cours.DomaineCours.EstVide() ? cours.DomainePotentiel : cours.DomaineCours).NombreSemaines();
    // The last argument, false, keeps the default weighting visible: a default of 60/60 is written
    // as "60/60" and not left blank.
    ATextes.PonderationAvantApport = TexteOuVideJournal([&] {
      return LibellePonderation(FBase, cours.NumeroPonderationAvantApport, FormatPonderationJournal, false);
    });
    ATextes.PonderationApresApport = TexteOuVideJournal([&] {
      return LibellePonderation(FBase, cours.NumeroPonderationApresApport, FormatPonderationJournal, false);
    });
    return true;
  }

  bool CoursDeRelation(uint32_t ANumero, uint32_t& ACours) override {
    // Both the link and the course it points to must exist. ACours is written only on success, so
    // a link left without its course answers false and changes nothing.
    const TypeRelationCours* relation = RangeeOuNil(*FBase.XiRelationCours(), ANumero);
    if (!relation || !RangeeOuNil(*FBase.XiCours(), relation->NumeroCours)) return false;
    ACours = relation->NumeroCours;
    return true;
  }

  QString LoginUtilisateurConnecte() override {
    IGestionUtilisateurConnecte* gestion = FBase.GestionUtilisateurConnecte();
    return gestion ? TexteOuVideJournal([&] { return gestion->LoginUtilisateurConnecte(); }) : QString();
  }

 private:
  IConfigurationModele* Configuration() const {
    // A dynamic_cast of a null pointer gives null, so the callers' single test covers both an
    // absent set and one that does not offer this interface.
    return dynamic_cast<IConfigurationModele*>(FBase.Parametres(TypeParametresKS::pkConfiguration));
  }

  // The names of the course's teachers, groups of students and rooms, in
  // the order of its links (a room group's run named once).
  void RessourcesDuCours(uint32_t ANumero, TypeTextesCoursJournal& ATextes) {
    TRequetesVisuRessources* visu = FBase.RequetesVisu().Ressources;
    if (!visu) return;
    TXiCours& cours = *FBase.XiCours();
    // The guard is taken before the cursor moves, so every exit puts the course cursor back,
    // including the return for a course that is not found. The walk below receives no course
    // number: it relies on the cursor being on ANumero.
    TGardeCurseur gardeCours(cours);
    if (!cours.GestionCourant()->Acceder(ANumero)) return;
    QStringList enseignants, promotions, salles;
    TXiRessource& ressources = *FBase.XiRessource();
    ParcourirRessourcesDuCoursCourant(
        FBase,
        [&](TBaseXiKS&) {
          const uint32_t numero = ressources.GestionCourant()->NumeroArticleCourant();
          const TypeRessource* ressource = RangeeOuNil(ressources, numero);
          // A missing resource row gets the same answer as a named one, so it only leaves its name
          // out of the lists.
          if (!ressource) return false;
          const QString nom = visu->GetNom(numero);
          switch (ressource->Genre) {
            case TypeGenreRessource::Professeur: enseignants << nom; break;
            case TypeGenreRessource::Salle: salles << nom; break;
            // Whatever is neither a teacher nor a room lands here, so a class and its TD group
            // share one list, as in "2A, 2A-TD1". A new kind of resource would also be listed here
            // until it has its own case.
            default: promotions << nom; break;
          }
          return false;
        },
        cDomaineVide, true, false);
    const QString separateur = QStringLiteral(", ");
    // Joining waits until the walk is over; a list without names gives an empty text, with no
    // stray separator.
    ATextes.Enseignants = enseignants.join(separateur);
    ATextes.Promotions = promotions.join(separateur);
    ATextes.Salles = salles.join(separateur);
  }

  TBaseXiKS& FBase;
};

}  // namespace

std::unique_ptr<ISourceJournalOperationCours> SourceJournalOperationCoursKS(TBaseXiKS& ABase) {
  return std::make_unique<TSourceJournalOperationCoursKS>(ABase);
}

TJournalisationOperationCoursKS* CreerJournalisationOperationCoursKS(
    TBaseXiKS& ABase, TNetBase* ANetBase, IConsultationEtatModeExclusif* AConsultationEtatModeExclusif,
    TGestionnaireInvocateursMultiples* AGestionnaireEvenementsApp) {
  // Creer takes ANetBase last, after the event manager, unlike the parameter order of this
  // function.
  return TJournalisationOperationCoursKS::Creer(ABase, SourceJournalOperationCoursKS(ABase),
                                                AConsultationEtatModeExclusif, AGestionnaireEvenementsApp, ANetBase);
}

}  // namespace ks
