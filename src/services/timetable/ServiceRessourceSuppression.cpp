// The deletion of a resource by the resources' service, with everything
// that hangs on it: its links and composition relations, a class's
// partitions (and their TDs and options), coordinators, programmes, a TD's
// partition, students, curricula, grading calendars and periods,
// protections, teachers' diplomas and costs, logisticians, availabilities,
// subjects, families, attached documents (rows and files), quotas, owned
// programmes, letters and texts, logins, photo and the display panels
// showing it; a class's archived grading data moves to a new archived class
// of the same kind, code, name, first name and credit settings. The other
// services are called only when the resource has rows they keep, so a base
// without one of them deletes what needs none of it.
//
// Everything in one transaction: a refusal anywhere (a course or a booking
// request still naming the resource, a missing right, a service that
// refuses, a document or panel that could not be let go) rolls the whole
// deletion back, the documents' files with the rows, and reaches the caller
// under a deletion refusal; a crash before the call's commit leaves the
// resource and all its rows (the files as ServicesFichierExterne.h says).
#include <QString>
#include <algorithm>
#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_DocumentJoint.h"
#include "model/interfaces/ServiceKS_LettreEnvoyee.h"
#include "model/interfaces/ServiceKS_ModuleNotationHistorique.h"
#include "model/interfaces/ServiceKS_PanneauLumineux.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "model/interfaces/ServiceKS_Photo.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Programme.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourceEleve.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourcePeriodeNotation.h"
#include "model/interfaces/ServiceKS_RessourceHistorique.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "model/interfaces/ServiceKS_SMSEnvoye.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationCoutProfesseur.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {

namespace {

using GRS = TypeGenreRessource;
using OOT = TypeOptionOperationTableau;

template <class R>
[[noreturn]] void LeverSuppressionRessource() {
  Nouveau<R>()->CreerException()->Declencher();
}

bool EstPartieSuppression(GRS AGenre) { return AGenre == GRS::TD || AGenre == GRS::Option; }
bool EstDiplomeSuppression(GRS AGenre) { return AGenre == GRS::Classe || EstPartieSuppression(AGenre); }

// A bulk result the called service returns with an error raises it.
void ExigerSuccesSuppression(const Ptr<IResultat>& AResultat) {
  if (AResultat && AResultat->EstErreur()) AResultat->CreerException()->Declencher();
}

}  // namespace

void TServiceRessource::ArchiverClasse(uint32_t AClasse, const TypeRessource& AClasseLue) {
  TBaseXiKS& base = *BaseXiKS();
  TListeProxiesServicesInvocables& proxies = *ListeProxies();
  constexpr TypeGenreTableHistorique vivante = TypeGenreTableHistorique::TH_Promo;
  constexpr TypeGenreTableHistorique archivee = TypeGenreTableHistorique::TH_PromoHistorique;
  const TCardinalDynArray eleves = base.XiRelationHistoriqueRessourceEleve()->IdentsParRessource(AClasse, vivante);
  const TCardinalDynArray periodes =
      base.XiRelationHistoriqueRessourcePeriodeNotation()->IdentsParRessource(AClasse, vivante);
  const TCardinalDynArray modules = base.XiModuleNotationHistorique()->IdentsParRessource(AClasse, vivante);
  // Periods or modules without students are kept too: no archived row may
  // name a class that is gone.
  if (eleves.empty() && periodes.empty() && modules.empty()) return;
  uint32_t historique = 0;
  proxies.GetService<IServiceRessourceHistorique>()->Creer(
      AClasseLue.Genre, AClasseLue.Nom, AClasseLue.Prenom, AClasseLue.Code, bool(AClasseLue.ECTSAttributionParModule),
      bool(AClasseLue.ECTSAvecRattrapage), AClasseLue.ECTSNoteSeuilRattrapage, historique);
  if (!eleves.empty()) {
    const Ptr<IServiceRelationHistoriqueRessourceEleve> service =
        proxies.GetService<IServiceRelationHistoriqueRessourceEleve>();
    for (const uint32_t l : eleves) service->ModifierRessource(l, historique, archivee);
  }
  if (!periodes.empty()) {
    const Ptr<IServiceRelationHistoriqueRessourcePeriodeNotation> service =
        proxies.GetService<IServiceRelationHistoriqueRessourcePeriodeNotation>();
    for (const uint32_t l : periodes) service->ModifierRessource(l, historique, archivee);
  }
  if (!modules.empty()) {
    const Ptr<IServiceModuleNotationHistorique> service = proxies.GetService<IServiceModuleNotationHistorique>();
    for (const uint32_t m : modules) service->ModifierRessource(m, historique, archivee);
  }
}

void TServiceRessource::EnleverPartition(uint32_t ARessource) {
  TBaseXiKS& base = *BaseXiKS();
  if (!EstPartieSuppression(base.XiRessource()->Lire(ARessource).Genre))
    LeverSuppressionRessource<TResultatBaseContexteIncorrect>();
  const uint32_t ligne = base.XiRelationRessourcePartition()->IdentParRessource(ARessource);
  if (ligne == 0) return;
  TTransactionService transaction(*this);
  base.XiRelationRessourcePartition()->SupprimerArticle(ligne);
  transaction.Terminer(nullptr);
}

void TServiceRessource::SupprimerRelationsProfesseurDiplome(uint32_t ARessource) {
  TBaseXiKS& base = *BaseXiKS();
  const GRS genre = base.XiRessource()->Lire(ARessource).Genre;
  if (genre != GRS::Professeur && !EstDiplomeSuppression(genre))
    LeverSuppressionRessource<TResultatBaseContexteIncorrect>();
  TXiRelationProfesseurDiplome& relations = *base.XiRelationProfesseurDiplome();
  TCardinalDynArray lignes;
  TypeRelationProfesseurDiplome cle;
  if (genre == GRS::Professeur) {
    cle.NumeroProfesseur = ARessource;
    ParcourirCle(relations.IndexProfesseurDiplome(), cle, 1, [&](uint32_t l, const auto&) { lignes.push_back(l); });
  } else {
    cle.NumeroDiplome = ARessource;
    ParcourirCle(relations.IndexDiplome(), cle, 1, [&](uint32_t l, const auto&) { lignes.push_back(l); });
  }
  if (lignes.empty()) return;
  // A teacher's diplomas are the teachers' to change.
  Exiger(Droit::ModifierProf);
  TTransactionService transaction(*this);
  relations.SupprimerArticles(lignes);
  transaction.Terminer(nullptr);
}

void TServiceRessource::Supprimer(uint32_t ANumeroRessource) {
  if (!BaseXiKS()->XiRessource()->ArticleExiste(ANumeroRessource)) return;
  TTransactionService transaction(*this);
  try {
    SupprimerRessource(ANumeroRessource);
  } catch (EResultat& e) {
    // The refusal is told under the deletion's own; the transaction goes back.
    e.AjouterResultatParent(Nouveau<TResultatBaseSuppressionImpossible>().get());
    throw;
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRessource::SupprimerTableau(std::span<const uint32_t> ATableauRessources,
                                                   TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  TableRessources(), ATableauRessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                    Supprimer(r);
                                    return {};
                                  });
}

void TServiceRessource::SupprimerRessource(uint32_t ARessource) {
  TBaseXiKS& base = *BaseXiKS();
  TListeProxiesServicesInvocables& proxies = *ListeProxies();
  const std::vector<uint32_t> seule{ARessource};
  VerifierArticleSupprimable(TableRessources(), ARessource);
  const TypeRessource r = base.XiRessource()->Lire(ARessource);
  ExigerDroitRessource(r.Genre, TypeActionRessource::Supprimer);
  if (r.Genre == GRS::Salle) ExigerSalleNonProtegee(ARessource);
  const bool partie = EstPartieSuppression(r.Genre);
  const uint32_t rattachement = partie ? base.Requetes().Ressources->GetClasseDeRattachement(ARessource) : 0;

  // What a timetable still uses stays: its courses, a room's booking requests.
  if (!base.XiRelationCours()->IdentsParRessource(ARessource).empty())
    LeverSuppressionRessource<TResultatBaseSuppressionImpossible>();
  if (r.Genre == GRS::Salle && !base.XiRelationDemandeReservationSalleInitiale()->IdentsParRessource(ARessource).empty())
    LeverSuppressionRessource<TResultatBaseSuppressionImpossible>();

  if (r.Genre == GRS::Salle && r.NombreSalles > 1)
    proxies.GetService<IServiceSalle>()->DissocierLesSallesDuGroupe(ARessource);
  ExigerSuccesSuppression(SupprimerTousLesLiens(ARessource, OOT::OOT_AnnulerSiErreur));

  if (r.Genre == GRS::Classe) {
    const TCardinalDynArray partitions = base.XiPartition()->IdentsParClasse(ARessource);
    if (!partitions.empty())
      ExigerSuccesSuppression(
          proxies.GetService<IServicePartition>()->SupprimerTableau(partitions, true, OOT::OOT_AnnulerSiErreur));
    if (base.XiRelationCoordinateurPromotion()->NumeroParPromotion(ARessource) != 0)
      ExigerSuccesSuppression(
          proxies.GetService<IServiceClasse>()->ModifierCoordinateurDuTableau(seule, 0, OOT::OOT_AnnulerSiErreur));
    base.XiRelationEleveRessourcePeriodeNotation()->SupprimerArticles(
        base.XiRelationEleveRessourcePeriodeNotation()->IdentsParRessource(ARessource));
  }
  if (r.Genre == GRS::Professeur) {
    TXiRelationCoordinateurPromotion& coordinations = *base.XiRelationCoordinateurPromotion();
    std::vector<uint32_t> promotions;
    for (const uint32_t l : coordinations.IdentsParCoordinateur(ARessource))
      promotions.push_back(coordinations.NumeroPromotion(l));
    for (const uint32_t promotion : promotions)
      ExigerSuccesSuppression(proxies.GetService<IServiceClasse>()->ModifierCoordinateurDuTableau(
          std::vector<uint32_t>{promotion}, 0, OOT::OOT_AnnulerSiErreur));
  }
  if (EstDiplomeSuppression(r.Genre)) {
    // The programmes taught to it lose their service; one that cannot keeps
    // it (should a row of it still name the resource, the resources' table
    // refuses the deletion at its end, and everything goes back).
    std::vector<uint32_t> programmes;
    for (const uint32_t l : base.XiRelationProgrammeRessource()->IdentsParRessource(ARessource)) {
      const uint32_t p = base.XiRelationProgrammeRessource()->Lire(l).NumeroProgramme;
      if (std::find(programmes.begin(), programmes.end(), p) == programmes.end()) programmes.push_back(p);
    }
    if (!programmes.empty()) {
      const Ptr<IServiceProgramme> service = proxies.GetService<IServiceProgramme>();
      for (const uint32_t p : programmes) {
        try {
          service->EnleverLeServiceAssocie(p);
        } catch (const EResultat&) {
          // Ignored: the programme keeps its service; the resource goes all the same.
        }
      }
    }
  }
  if (partie) EnleverPartition(ARessource);
  const TCardinalDynArray eleves = base.XiRelationRessourceEleve()->NumerosElevesDeRessource(ARessource);
  if (!eleves.empty()) {
    Exiger(Droit::ModifierEleve);
    const Ptr<IServiceEleve> service = proxies.GetService<IServiceEleve>();
    for (const uint32_t eleve : eleves)
      ExigerSuccesSuppression(service->RetirerDeLaRessource(eleve, ARessource, true, OOT::OOT_AnnulerSiErreur));
  }
  if (!base.XiRessourceCursus()->IdentsParRessource(ARessource).empty())
    ExigerSuccesSuppression(proxies.GetService<IServiceRessourceCursus>()->EnleverTousLesCursusDeLaRessource(
        ARessource, OOT::OOT_AnnulerSiErreur));
  if (!base.XiRelationRessourcePeriodeNotation()->IdentsParRessource(ARessource).empty()) {
    const TCardinalDynArray periodes = base.XiRelationRessourcePeriodeNotation()->NumerosPeriodesDeRessource(ARessource);
    const Ptr<IServicePeriodeNotation> service = proxies.GetService<IServicePeriodeNotation>();
    ExigerSuccesSuppression(service->EnleverCalendrierDesRessources(seule, OOT::OOT_AnnulerSiErreur));
    ExigerSuccesSuppression(
        service->EnleverPeriodesHorsCalendrierDesRessources(seule, periodes, OOT::OOT_AnnulerSiErreur));
  }

  ExigerSuccesSuppression(EnleverToutesLesProtections(ARessource, OOT::OOT_AnnulerSiErreur));
  // The composition relations, as part of one or the other side.
  TXiRelationRessources& relations = *base.XiRelationRessources();
  ExigerSuccesSuppression(ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, &relations,
      base.Requetes().Ressources->ListeRelationsDeRessource(ARessource), OOT::OOT_AnnulerSiErreur,
      [&](uint32_t l) -> Ptr<IResultat> {
        TTransactionService transaction(*this);
        relations.SupprimerArticle(l);
        transaction.Terminer(nullptr);
        return {};
      }));
  ExigerSuccesSuppression(SupprimerTousLesLiens(ARessource, OOT::OOT_AnnulerSiErreur));

  if (EstDiplomeSuppression(r.Genre)) {
    SupprimerRelationsProfesseurDiplome(ARessource);
    base.XiRelationCoutProfesseur()->SupprimerArticles(base.XiRelationCoutProfesseur()->IdentsParPromotion(ARessource));
  }
  if (r.Genre == GRS::Salle) {
    const TCardinalDynArray logisticiens = base.XiRelationLogisticienSalle()->NumerosLogisticiensDeSalle(ARessource);
    if (!logisticiens.empty())
      proxies.GetService<IServicePersonnel>()->EnleverLesSallesAssocieesPourTableau(logisticiens, seule,
                                                                                   OOT::OOT_AnnulerSiErreur);
  }
  Ptr<IResultat> ignore;
  SupprimerDisponibilitesRessource(ARessource, ignore);
  if (!base.XiRelationRessourceMatiere()->IdentsParRessource(ARessource).empty())
    ExigerSuccesSuppression(EnleverToutesLesMatieres(ARessource, OOT::OOT_AnnulerSiErreur));
  const TypeGenreFamilles famille = r.Genre == GRS::Professeur ? TypeGenreFamilles::GF_Professeurs
                                    : r.Genre == GRS::Salle    ? TypeGenreFamilles::GF_Salles
                                                               : TypeGenreFamilles::GF_Classes;
  if (r.Genre != GRS::Groupe && !base.XiRelationFamille()->NumerosSousFamillesDeElement(ARessource, famille).empty())
    ExigerSuccesSuppression(
        proxies.GetService<IServiceFamille>()->EnleverSousFamillesAElementDuGenre(famille, ARessource,
                                                                                 OOT::OOT_AnnulerSiErreur));
  // Its attached documents, rows and files. The documents' service goes on
  // past a document it cannot delete, but none may outlive its resource: a
  // failure refuses the deletion.
  const TCardinalDynArray documents = base.XiDocumentJoint()->IdentsParRessource(ARessource);
  if (!documents.empty())
    ExigerSuccesSuppression(
        proxies.GetService<IServiceDocumentJoint>()->SupprimerTableau(documents, OOT::OOT_ContinuerSiErreur));

  if (r.Genre == GRS::Professeur) {
    const Ptr<IServiceProfesseur> professeurs = proxies.GetService<IServiceProfesseur>();
    if (base.XiQuotitesProfesseur()->NumeroParProfesseur(ARessource) != 0) professeurs->EnleverQuotites(ARessource);
    if (!base.XiRelationCoutProfesseur()->IdentsParProfesseur(ARessource).empty())
      ExigerSuccesSuppression(professeurs->SupprimerAffectationsCoutPromo(ARessource));
    const TCardinalDynArray programmes = base.XiProgramme()->IdentsParRessource(ARessource);
    if (!programmes.empty())
      ExigerSuccesSuppression(
          proxies.GetService<IServiceProgramme>()->SupprimerTableau(programmes, OOT::OOT_AnnulerSiErreur));
    if (!base.XiLettreEnvoyee()->IdentsParCible(ARessource, TypeGenreIndividu::GI_Enseignant).empty() ||
        !base.XiLettreEnvoyee()->IdentsParDestinataire(ARessource, TypeGenreIndividu::GI_Enseignant).empty())
      proxies.GetService<IServiceLettreEnvoyee>()->GererSuppressionCibleOuDestinataire(
          TypeGenreIndividu::GI_Enseignant, ARessource);
    if (!base.XiSMSEnvoye()->IdentsParCible(ARessource, TypeGenreIndividu::GI_Enseignant).empty() ||
        !base.XiSMSEnvoye()->IdentsParDestinataire(ARessource, TypeGenreIndividu::GI_Enseignant).empty())
      proxies.GetService<IServiceSMSEnvoye>()->GererSuppressionCibleOuDestinataire(TypeGenreIndividu::GI_Enseignant,
                                                                                   ARessource);
    SupprimerRelationsProfesseurDiplome(ARessource);
  }
  if (r.Genre == GRS::Professeur || r.Genre == GRS::Salle) {
    const TCardinalDynArray logins = base.XiAuthentifiant()->IdentsParIndividuEtGenreConnexion(
        ARessource,
        r.Genre == GRS::Professeur ? TypeGenreConnexion::GConnex_Professeur : TypeGenreConnexion::GConnex_Salle);
    if (!logins.empty()) {
      const Ptr<IServiceAuthentifiant> authentifiants = proxies.GetService<IServiceAuthentifiant>();
      for (const uint32_t login : logins) authentifiants->Supprimer(login);
    }
  }
  if (r.Genre == GRS::Professeur && r.NumeroPhoto != 0)
    proxies.GetService<IServicePhoto>()->SupprimerPhotoIndividu(ARessource, TypeGenreIndividu::GI_Enseignant);

  // The display panels showing it; as for the documents, a link left behind refuses.
  TCardinalDynArray panneaux;
  base.XiRelationPanneauLumineuxRessource()->NumerosPanneauxDeRessource(ARessource, panneaux);
  if (!panneaux.empty())
    ExigerSuccesSuppression(proxies.GetService<IServicePanneauLumineux>()->SupprimerRelationPanneauxRessource(
        panneaux, seule, OOT::OOT_ContinuerSiErreur));
  if (r.Genre == GRS::Classe) ArchiverClasse(ARessource, r);

  base.XiRessource()->SupprimerArticle(ARessource);
  if (rattachement != 0 && base.XiRessource()->ArticleExiste(rattachement)) RecalculerCouleursPartitions(rattachement);
}

}  // namespace ks
