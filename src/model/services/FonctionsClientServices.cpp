/*
 * Turns service calls that raise or answer an error into a plain value (false, 0 or RMI_Erreur)
 * and a trace line. A wrapper hands a lambda to AppelClient, which runs it under two handlers; the
 * lambda gets the service, makes the call, then judges the result, moves the table's cursor or
 * checks the new row. The wrappers share the base's tables and their current article, so a
 * successful creation can change what later cursor-based reads see. The status lookups, the sorted
 * student list and the internship labels read the tables directly, outside those handlers, so an
 * exception there reaches the caller.
 */
#include "model/services/FonctionsClientServices.h"

#include <exception>
#include <utility>

#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_Cursus.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Entreprise.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/interfaces/ServiceKS_LienParente.h"
#include "model/interfaces/ServiceKS_Lieu.h"
#include "model/interfaces/ServiceKS_MaitreDeStage.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_ModaliteAdmission.h"
#include "model/interfaces/ServiceKS_Module.h"
#include "model/interfaces/ServiceKS_Option.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_Pays.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/interfaces/ServiceKS_Ponderation.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Profession.h"
#include "model/interfaces/ServiceKS_Province.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/interfaces/ServiceKS_Site.h"
#include "model/interfaces/ServiceKS_Situation.h"
#include "model/interfaces/ServiceKS_SousFamille.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/interfaces/ServiceKS_StatutProfesseur.h"
#include "model/interfaces/ServiceKS_TD.h"
#include "model/interfaces/ServiceKS_TypologieCours.h"
#include "model/interfaces/TypesServices.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_Stage.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

// The first %s receives the function's name and the second the reason, in the order TracerEchec
// passes them; a changed text must keep both, in that order.
KS_CHAINE_RESSOURCE(FonctionsClientServices, EchecAppel, "%s : échec de l'appel au service (%s)")

namespace {

// Both ways of failing end here: an exception caught by AppelClient and a result refused by
// ResultatAccepte. AFonction is read as Latin-1, so the names given as literals must stay within
// that set.
void TracerEchec(const char* AFonction, const QString& ARaison) {
  TTraceSimple::Tracer(QStringLiteral("Services"),
                       Format(FonctionsClientServices_RS_EchecAppel(), QString::fromLatin1(AFonction), ARaison), 1);
}

// AAppel's answer; on any exception, the trace's line and ADefaut.
template <class R, class F>
R AppelClient(const char* AFonction, R ADefaut, F&& AAppel) {
  // R is deduced from ADefaut alone, and AAppel's answer is converted to it. Callers that answer a
  // number therefore pass uint32_t(0): a bare 0 would make R an int. AAppel runs before this
  // function returns, which is what lets the lambdas capture locals and parameters by reference.
  QString raison;
  try {
    return AAppel();
  } catch (const Exception& e) {
    // An Exception gives its own QString message; the next handler covers the standard ones, whose
    // what() is read as UTF-8. Something thrown that is neither type is not caught here and goes
    // on to the caller.
    raison = e.Message();
  } catch (const std::exception& e) {
    raison = QString::fromUtf8(e.what());
  }
  // Reached only after one of the handlers, since the normal path has already returned. The trace
  // is written outside the try, so an exception raised while tracing is not turned into ADefaut.
  TracerEchec(AFonction, raison);
  return ADefaut;
}

// [r]: a result that is an error is a failure, its message traced.
bool ResultatAccepte(const char* AFonction, IResultat* AResultat) {
  // No result at all counts as success, like a result that is no error. The pointer is only
  // borrowed: the caller's Ptr must still hold the result when this runs, because GetMessage is
  // read from it.
  if (!AResultat || !AResultat->EstErreur()) return true;
  TracerEchec(AFonction, AResultat->GetMessage());
  return false;
}

// [d]: the outcome, RMI_Erreur for a result in error.
template <class F>
TypeResultatModificationDisponibilite DisponibiliteClient(const char* AFonction, F&& AAppel) {
  return AppelClient(AFonction, TypeResultatModificationDisponibilite::RMI_Erreur, [&] {
    // Starts at RMI_Erreur, so a service that returns without filling the outcome is reported as
    // an error and not as an undefined value.
    TypeResultatModificationDisponibilite issue = TypeResultatModificationDisponibilite::RMI_Erreur;
    Ptr<IResultat> resultat = AAppel(issue);
    // Three cases: no result or a result without error answers the outcome written by the service;
    // a result in error answers RMI_Erreur even if the service wrote something else; an exception
    // never gets here and takes AppelClient's default.
    return ResultatAccepte(AFonction, resultat.get()) ? issue : TypeResultatModificationDisponibilite::RMI_Erreur;
  });
}

// [c]: the created article made current in ATable; a number no row bears
// leaves the cursor where it was.
template <class X>
bool RendreCourant(X* ATable, uint32_t ANumero) {
  // The tests run from left to right and stop at the first failure: 0 never reaches the table, and
  // Acceder is only tried on a number the table knows. A false answer does not undo the creation,
  // since the service call has already returned by then, and it adds no trace line of its own.
  return ANumero != 0 && ATable->ArticleExiste(ANumero) && ATable->GestionCourant()->Acceder(ANumero);
}

// [c] [n] over the resources' table.
uint32_t RessourceCreeeCourante(TBaseXiKS& ABaseXi, uint32_t ANumero) {
  // The number is given back only when the cursor stands on the new row. With 42 created and
  // reached the answer is 42; with 42 created but not reached it is 0, the same value as for a
  // failed call.
  return RendreCourant(ABaseXi.XiRessource(), ANumero) ? ANumero : 0;
}

}  // namespace

bool CreerCiviliteClient(TBaseXiKS& ABaseXi, const QString& ANom) {
  return AppelClient("CreerCivilite", false, [&] {
    // Creer needs somewhere to write the new number, but nothing reads it here: success only means
    // that the call returned without raising. The six creations that follow work the same way, so
    // a caller that needs the new row must find it by itself.
    uint32_t cree = 0;
    ServiceCivilite(ABaseXi)->Creer(ANom, cree);
    return true;
  });
}

bool CreerPaysClient(TBaseXiKS& ABaseXi, const QString& ANom, const QString& ANationalite, const QString& ACode) {
  return AppelClient("CreerPays", false, [&] {
    uint32_t cree = 0;
    ServicePays(ABaseXi)->Creer(ANom, ANationalite, ACode, cree);
    return true;
  });
}

bool CreerProfessionClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerProfession", false, [&] {
    uint32_t cree = 0;
    ServiceProfession(ABaseXi)->Creer(ALibelle, cree);
    return true;
  });
}

bool CreerSituationClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerSituation", false, [&] {
    uint32_t cree = 0;
    ServiceSituation(ABaseXi)->Creer(ALibelle, cree);
    return true;
  });
}

bool CreerLienParenteClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerLienParente", false, [&] {
    uint32_t cree = 0;
    ServiceLienParente(ABaseXi)->Creer(ALibelle, cree);
    return true;
  });
}

bool CreerModaliteAdmissionClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerModaliteAdmission", false, [&] {
    uint32_t cree = 0;
    ServiceModaliteAdmission(ABaseXi)->Creer(ALibelle, cree);
    return true;
  });
}

bool CreerSiteClient(TBaseXiKS& ABaseXi, const QString& ANom, TColor ACouleur) {
  return AppelClient("CreerSite", false, [&] {
    uint32_t cree = 0;
    ServiceSite(ABaseXi)->Creer(ANom, ACouleur, cree);
    return true;
  });
}

bool CreerTypologieCoursClient(TBaseXiKS& ABaseXi, const QString& ANom) {
  return AppelClient("CreerTypologieCours", false, [&] {
    uint32_t cree = 0;
    ServiceTypologieCours(ABaseXi)->Creer(ANom, cree);
    // From here the answer depends on the cursor as well as the call: false may also mean that the
    // service returned but its number could not be made current in this table.
    return RendreCourant(ABaseXi.XiTypologieCours(), cree);
  });
}

bool CreerPonderationClient(TBaseXiKS& ABaseXi, int32_t ANumerateur, int32_t ADenominateur) {
  return AppelClient("CreerPonderation", false, [&] {
    uint32_t cree = 0;
    ServicePonderation(ABaseXi)->CreerPonderation(ANumerateur, ADenominateur, cree);
    return RendreCourant(ABaseXi.XiPonderation(), cree);
  });
}

bool CreerProvinceClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t& ANumeroCree) {
  // Cleared before the guarded call, so that a value left in the caller's variable by an earlier
  // call cannot pass for the new number when the service is missing.
  ANumeroCree = 0;
  return AppelClient("CreerProvince", false, [&] {
    ServiceProvince(ABaseXi)->Creer(ANom, ANumeroCree);
    return true;
  });
}

uint32_t CreerLieuClient(TBaseXiKS& ABaseXi, const QString& ALibelle) {
  return AppelClient("CreerLieu", uint32_t(0), [&] {
    uint32_t cree = 0;
    ServiceLieu(ABaseXi)->Creer(ALibelle, 0, cree);
    // The number is answered as the service wrote it, with no look at the place table and no move
    // of its cursor, unlike the resource creations further down.
    return cree;
  });
}

bool CreerPartitionClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t ANumeroClasse) {
  return AppelClient("CreerPartition", false, [&] {
    uint32_t cree = 0;
    ServicePartition(ABaseXi)->Creer(ANom, ANumeroClasse, cree);
    return RendreCourant(ABaseXi.XiPartition(), cree);
  });
}

bool CreerMatiereClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ALibelle, TColor ACouleur) {
  return AppelClient("CreerMatiere", false, [&] {
    uint32_t cree = 0;
    ServiceMatiere(ABaseXi)->Creer(ACode, ALibelle, ACouleur, cree);
    return RendreCourant(ABaseXi.XiMatiere(), cree);
  });
}

bool CreerSousFamilleClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t ANumeroFamille) {
  return AppelClient("CreerSousFamille", false, [&] {
    uint32_t cree = 0;
    ServiceSousFamille(ABaseXi)->Creer(ANom, ANumeroFamille, cree);
    return RendreCourant(ABaseXi.XiSousFamille(), cree);
  });
}

bool CreerPeriodeClient(TBaseXiKS& ABaseXi, const QString& ALibelle, uint32_t ANumeroCalendrier,
                        const TypeDomaine& ADomaine, uint32_t AOrdre, uint32_t& ANumeroCree) {
  // Set to 0 first and written again only after the check below, through the local cree. If Creer
  // or the check raises, the caller reads 0 together with false.
  ANumeroCree = 0;
  return AppelClient("CreerPeriode", false, [&] {
    uint32_t cree = 0;
    ServicePeriode(ABaseXi)->Creer(ALibelle, ANumeroCalendrier, ADomaine, AOrdre, cree);
    // The return value is not used, so a missing row can stop the sequence only by raising;
    // AppelClient then traces the reason and answers false. The check must stay before the copy
    // into ANumeroCree.
    ABaseXi.XiPeriode()->ControlerArticleExiste(cree);
    ANumeroCree = cree;
    return true;
  });
}

bool ExecuterAppelClient(const char* AFonction, QString* AMessage, Ptr<IResultat> (*AAppel)(void*), void* AData) {
  // Emptied before the call, so a message from an earlier call cannot be taken for this one's. It
  // stays empty when AAppel raises, because the exception's text goes to the trace alone.
  if (AMessage) AMessage->clear();
  return AppelClient(AFonction, false, [&] {
    // AData is passed through untouched and used only during this call. That is why the header's
    // template can give the address of a lambda living on its own stack.
    Ptr<IResultat> resultat = AAppel(AData);
    // Copied before the result is judged, so the caller receives the text of an error as well as
    // that of a success. Without a result there is nothing to copy and the message stays empty.
    if (AMessage && resultat) *AMessage = resultat->GetMessage();
    return ResultatAccepte(AFonction, resultat.get());
  });
}

// --- resources ---

uint32_t CreerClasseClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, uint32_t AEffectif,
                           TColor ACouleur) {
  return AppelClient("CreerClasse", uint32_t(0), [&] {
    uint32_t cree = 0;
    ServiceClasse(ABaseXi)->Creer(ACode, ANom, AEffectif, ACouleur, cree);
    // The class is looked up in the table of resources, not in one of its own. The group, option,
    // TD, room and teacher creations do the same, so each of them moves the one cursor they share:
    // creating a class then a room leaves the room current.
    return RessourceCreeeCourante(ABaseXi, cree);
  });
}

uint32_t CreerGroupeClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, uint32_t AEffectif,
                           TColor ACouleur) {
  return AppelClient("CreerGroupe", uint32_t(0), [&] {
    uint32_t cree = 0;
    ServiceGroupe(ABaseXi)->Creer(ACode, ANom, AEffectif, ACouleur, cree);
    return RessourceCreeeCourante(ABaseXi, cree);
  });
}

uint32_t CreerOptionClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, TColor ACouleur,
                           uint32_t ANumeroPartition, uint32_t AEffectif) {
  return AppelClient("CreerOption", uint32_t(0), [&] {
    uint32_t cree = 0;
    ServiceOption(ABaseXi)->Creer(ACode, ANom, ACouleur, ANumeroPartition, AEffectif, cree);
    return RessourceCreeeCourante(ABaseXi, cree);
  });
}

uint32_t CreerTDClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, TColor ACouleur,
                       uint32_t ANumeroPartition, bool ACreerRelationsTDs, uint32_t AEffectif) {
  return AppelClient("CreerTD", uint32_t(0), [&] {
    uint32_t cree = 0;
    ServiceTD(ABaseXi)->Creer(ACode, ANom, ACouleur, ANumeroPartition, ACreerRelationsTDs, AEffectif, cree);
    return RessourceCreeeCourante(ABaseXi, cree);
  });
}

uint32_t CreerSalleClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, uint32_t AEffectif) {
  return AppelClient("CreerSalle", uint32_t(0), [&] {
    uint32_t cree = 0;
    ServiceSalle(ABaseXi)->Creer(ACode, ANom, AEffectif, cree);
    return RessourceCreeeCourante(ABaseXi, cree);
  });
}

uint32_t CreerProfesseurClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, const QString& APrenom,
                               int32_t AApportAnnuel) {
  return AppelClient("CreerProfesseur", uint32_t(0), [&] {
    uint32_t cree = 0;
    ServiceProfesseur(ABaseXi)->Creer(ACode, ANom, APrenom, AApportAnnuel, cree);
    return RessourceCreeeCourante(ABaseXi, cree);
  });
}

bool ModifierCouleurRessourceClient(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource, TColor ACouleur) {
  return AppelClient("ModifierCouleurRessource", false, [&] {
    // The service method works on an array, so the single number is wrapped in one. It is a local
    // of the lambda and lives until the call has returned.
    const uint32_t ressources[] = {ANumeroRessource};
    Ptr<IResultat> resultat = ProxyServiceRessource(ABaseXi)->ModifierCouleurTableau(
        ressources, ACouleur, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    // The bulk method goes on after an error and reports it in its result, so returning normally
    // proves nothing: the result has to be examined for the failure to be seen.
    return ResultatAccepte("ModifierCouleurRessource", resultat.get());
  });
}

TypeResultatModificationDisponibilite AjouterUneDisponibiliteClient(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource,
                                                                    TypeGenreDisponibilite AGenre,
                                                                    const TypeDomaine& ADomaine, int32_t APremierJour,
                                                                    int32_t ADernierJour, int32_t APlaceJourDebut,
                                                                    int32_t APlaceJourFin) {
  // AIssue is the local outcome held by DisponibiliteClient. The lambda only forwards it to the
  // service and hands back the result; the choice between outcome and RMI_Erreur is made there,
  // for adding and removing alike.
  return DisponibiliteClient("AjouterUneDisponibilite", [&](TypeResultatModificationDisponibilite& AIssue) {
    return ProxyServiceRessource(ABaseXi)->AjouterUneDisponibilite(ANumeroRessource, AGenre, ADomaine, APremierJour,
                                                              ADernierJour, APlaceJourDebut, APlaceJourFin, AIssue);
  });
}

TypeResultatModificationDisponibilite EnleverUneDisponibiliteClient(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource,
                                                                    TypeGenreDisponibilite AGenre,
                                                                    const TypeDomaine& ADomaine, int32_t APremierJour,
                                                                    int32_t ADernierJour, int32_t APlaceJourDebut,
                                                                    int32_t APlaceJourFin) {
  return DisponibiliteClient("EnleverUneDisponibilite", [&](TypeResultatModificationDisponibilite& AIssue) {
    return ProxyServiceRessource(ABaseXi)->EnleverUneDisponibilite(ANumeroRessource, AGenre, ADomaine, APremierJour,
                                                              ADernierJour, APlaceJourDebut, APlaceJourFin, AIssue);
  });
}

// --- other creations ---

bool CreerCalendrierClient(TBaseXiKS& ABaseXi, const QString& ALibelle, uint32_t ANumeroModele, bool AEstParDefaut) {
  return AppelClient("CreerCalendrier", false, [&] {
    uint32_t cree = 0;
    ServiceCalendrier(ABaseXi)->Creer(ALibelle, ANumeroModele, AEstParDefaut, cree);
    // Checks the row without making it current, so this function does not itself move the calendar
    // cursor, in contrast to the curriculum creation below.
    ABaseXi.XiCalendrier()->ControlerArticleExiste(cree);
    return true;
  });
}

bool CreerCursusClient(TBaseXiKS& ABaseXi, const QString& ALibelle, const QString& ACode) {
  return AppelClient("CreerCursus", false, [&] {
    uint32_t cree = 0;
    ServiceCursus(ABaseXi)->Creer(ALibelle, ACode, cree);
    return RendreCourant(ABaseXi.XiCursus(), cree);
  });
}

bool CreerFamilleClient(TBaseXiKS& ABaseXi, const TypeGenresFamilles& AGenres, const QString& ANom) {
  return AppelClient("CreerFamille", false, [&] {
    uint32_t cree = 0;
    ServiceFamille(ABaseXi)->Creer(AGenres, ANom, cree);
    return RendreCourant(ABaseXi.XiFamille(), cree);
  });
}

bool AjouterSousFamilleAElementClient(TBaseXiKS& ABaseXi, uint32_t ANumeroSousFamille, TypeGenreFamilles AGenre,
                                      uint32_t ANumeroArticle) {
  return AppelClient("AjouterSousFamilleAElement", false, [&] {
    uint32_t cree = 0;
    ServiceFamille(ABaseXi)->AjouterSousFamilleAElement(ANumeroSousFamille, AGenre, ANumeroArticle, cree);
    // The number created is that of the link between the sub-family and the article, so the cursor
    // moved is the link table's; those of the sub-families and of the article's own table are not
    // touched here.
    return RendreCourant(ABaseXi.XiRelationFamille(), cree);
  });
}

bool CreerModuleAvecCodeClient(TBaseXiKS& ABaseXi, const QString& ALibelle, const QString& ACode) {
  return AppelClient("CreerModuleAvecCode", false, [&] {
    uint32_t cree = 0;
    ServiceModule(ABaseXi)->CreerAvecCode(ALibelle, ACode, cree);
    return RendreCourant(ABaseXi.XiModule(), cree);
  });
}

// --- people and internships ---

bool CreerEleveClient(TBaseXiKS& ABaseXi, const QString& ANom, const QString& APrenom, TDateTime ADate, bool ASexe) {
  return AppelClient("CreerEleve", false, [&] {
    uint32_t cree = 0;
    ServiceEleve(ABaseXi)->Creer(ANom, APrenom, ADate, ASexe, cree);
    return RendreCourant(ABaseXi.XiEleve(), cree);
  });
}

bool InsererEleveDansLaRessourceClient(TBaseXiKS& ABaseXi, uint32_t ANumeroEleve, uint32_t ANumeroRessource,
                                       TDateTime ADateEntree) {
  return AppelClient("InsererEleveDansLaRessource", false, [&] {
    uint32_t cree = 0;
    ServiceEleve(ABaseXi)->InsererDansLaRessource(ANumeroEleve, ANumeroRessource, ADateEntree, cree);
    // As with family links, the row made current is the membership that ties the student to the
    // resource, not the student or the resource.
    return RendreCourant(ABaseXi.XiRelationRessourceEleve(), cree);
  });
}

bool RetirerEleveDeLaRessourceClient(TBaseXiKS& ABaseXi, uint32_t ANumeroEleve, uint32_t ANumeroRessource,
                                     bool AAvecSuppressionNote) {
  return AppelClient("RetirerEleveDeLaRessource", false, [&] {
    Ptr<IResultat> resultat = ServiceEleve(ABaseXi)->RetirerDeLaRessource(
        ANumeroEleve, ANumeroRessource, AAvecSuppressionNote, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    // Nothing is created, so there is no cursor to move; the answer rests on the result alone. An
    // error reported after going on gives false, which does not prove that nothing was changed.
    return ResultatAccepte("RetirerEleveDeLaRessource", resultat.get());
  });
}

uint32_t CreerResponsableSurModeleClient(TBaseXiKS& ABaseXi, TypeResponsable& AResponsable) {
  return AppelClient("CreerResponsableSurModele", uint32_t(0), [&] {
    uint32_t cree = 0;
    // The model is passed by non-const reference, so the service can write into the caller's
    // record. Nothing here restores it if the call raises.
    ServiceResponsable(ABaseXi)->CreerSurModele(AResponsable, cree);
    return cree;
  });
}

bool CreerEntrepriseClient(TBaseXiKS& ABaseXi, const QString& ANom) {
  return AppelClient("CreerEntreprise", false, [&] {
    uint32_t cree = 0;
    ServiceEntreprise(ABaseXi)->Creer(ANom, cree);
    ABaseXi.XiEntreprise()->ControlerArticleExiste(cree);
    return true;
  });
}

bool CreerMaitreDeStageClient(TBaseXiKS& ABaseXi, const QString& ANom, const QString& APrenoms,
                              uint32_t ANumeroEntreprise) {
  return AppelClient("CreerMaitreDeStage", false, [&] {
    uint32_t cree = 0;
    ServiceMaitreDeStage(ABaseXi)->Creer(ANom, APrenoms, ANumeroEntreprise, cree);
    ABaseXi.XiMaitreDeStage()->ControlerArticleExiste(cree);
    return true;
  });
}

bool CreerStageClient(TBaseXiKS& ABaseXi, uint32_t ANumeroEtudiant, uint32_t ANumeroEntreprise,
                      uint32_t ANumeroMaitreDeStage, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  return AppelClient("CreerStage", false, [&] {
    uint32_t cree = 0;
    ServiceStage(ABaseXi)->CreerStage(ANumeroEtudiant, ANumeroEntreprise, ANumeroMaitreDeStage, cree);
    ABaseXi.XiStage()->ControlerArticleExiste(cree);
    // Same order as for periods: create, check, then publish the number. The caller sees a number
    // other than 0 only together with true.
    ANumeroCree = cree;
    return true;
  });
}

bool ModifierMotDePasseResponsablesClient(TBaseXiKS& ABaseXi, std::span<const uint32_t> AResponsables,
                                          const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP) {
  // Tested before the service is even asked for, so an empty selection succeeds with no trace
  // line, even on a base where the service is missing.
  if (AResponsables.empty()) return true;
  return AppelClient("ModifierMotDePasseResponsables", false, [&] {
    Ptr<IResultat> resultat = ServiceResponsable(ABaseXi)->ModifierMotDePasseDuTableau(
        AResponsables, AMotDePasse, AMasquerMDP, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    return ResultatAccepte("ModifierMotDePasseResponsables", resultat.get());
  });
}

// --- teacher statuses ---

bool ExisteStatutProfesseurParDefaut(TBaseXiKS* ABaseXi) {
  // The tests go from the base to its table to the status, each guarding the next: a null base or
  // a null table gives false before it is dereferenced. A default number of 0 means that no status
  // is marked.
  return ABaseXi && ABaseXi->XiStatutProfesseur() && ABaseXi->XiStatutProfesseur()->NumeroStatutParDefaut() != 0;
}

bool DefinirStatutProfesseurParDefaut(TBaseXiKS& ABaseXi, uint32_t AStatut) {
  // 0 stands for no status; it is refused before the table is touched, without a trace. This is
  // also how a failed search by ratio becomes false.
  if (AStatut == 0) return false;
  TXiStatutProfesseur& table = *ABaseXi.XiStatutProfesseur();
  TGestionCourant_* curseur = table.GestionCourant();
  // Taken before any service call, because marking a status may move the table's cursor. It is
  // compared with the position after a failure.
  const uint32_t courant = curseur->NumeroArticleCourant();
  const bool fait = AppelClient("DefinirStatutProfesseurParDefaut", false, [&] {
    Ptr<IServiceStatutProfesseur> service = ServiceStatutProfesseur(ABaseXi);
    // Must be read before the new status is marked: afterwards the table could answer the new one,
    // and the former would never be cleared.
    const uint32_t ancien = table.NumeroStatutParDefaut();
    // The new default first: a refusal leaves the former one marked.
    service->ModifierDefaut(AStatut, true);
    // Clears the former default only if there was one, it is another status, its row still exists
    // and it is still marked. With 3 as default and 5 asked for, 5 is marked, then 3 is cleared.
    // With 3 asked for again, the second test stops here; without it the only default would be
    // removed.
    if (ancien != 0 && ancien != AStatut && table.ArticleExiste(ancien) && bool(table.Lire(ancien).Defaut))
      service->ModifierDefaut(ancien, false);
    return true;
  });
  // Only a failure puts the cursor back; after a success it stays where the service left it. If it
  // stood on 7 and the failed call left it on 5, it returns to 7. A former position of 0, or a row
  // that has gone, leaves it where it is.
  if (!fait && curseur->NumeroArticleCourant() != courant) {
    if (courant != 0 && table.ArticleExiste(courant)) curseur->Acceder(courant);
  }
  return fait;
}

bool DefinirStatutProfesseurParDefautSelonRapport(TBaseXiKS& ABaseXi, int32_t AValeur) {
  // The search by ratio runs before the guarded part, as an argument, so an exception raised by it
  // reaches the caller and is not turned into false.
  return DefinirStatutProfesseurParDefaut(ABaseXi, ABaseXi.XiStatutProfesseur()->StatutParRapport(AValeur));
}

uint32_t ChercherStatutProfesseurParNom(TBaseXiKS& ABaseXi, const QString& ANom) {
  TXiStatutProfesseur& table = *ABaseXi.XiStatutProfesseur();
  const uint32_t numero = table.NumeroParNom(ANom);
  // The name is compared again because the number alone does not prove an exact match. Should the
  // search for "Vacataire" answer a row named "VACATAIRE", the comparison fails and the answer is
  // 0.
  return numero != 0 && table.Nom(numero) == ANom ? numero : 0;
}

QString NomStatutProfesseurCourant(TBaseXiKS& ABaseXi) {
  TXiStatutProfesseur& table = *ABaseXi.XiStatutProfesseur();
  // Reads the cursor's number and asks for that name; the cursor does not move, so the answer
  // depends on whichever call last changed it.
  return table.Nom(table.GestionCourant()->NumeroArticleCourant());
}

QString NomStatutProfesseur(TBaseXiKS& ABaseXi, uint32_t AStatut) { return ABaseXi.XiStatutProfesseur()->Nom(AStatut); }

TCardinalDynArray NumerosElevesTries(TBaseXiKS& ABaseXi) {
  TXiEleve& eleves = *ABaseXi.XiEleve();
  TIndexComparaison<TypeEleve>* index = eleves.IndexIdentite();
  const int32_t nombre = eleves.NombreArticles();
  TCardinalDynArray numeros;
  numeros.reserve(std::size_t(nombre));
  // Ranks start at 1 and include the last: with three students, ranks 1, 2 and 3 are read. The
  // count comes from the table and the numbers from the index, so both must cover the same rows.
  // An empty table gives an empty array.
  for (int32_t rang = 1; rang <= nombre; ++rang) numeros.push_back(index->NumeroDeRang(rang));
  return numeros;
}

// --- labels of internships ---

namespace {

// The row ANumero of ATable as its record; nil when there is none.
template <class R, class X>
const R* RangeeDe(X* ATable, uint32_t ANumero) {
  // A null table, number 0 or an unknown row all give null, so callers test a single pointer. The
  // cast is not checked at run time: R must be the record type that ATable really stores. The
  // pointer leads into data the caller does not own; the functions below read it at once and do
  // not keep it.
  return ATable && ANumero != 0 ? static_cast<const R*>(ATable->GetDonneesArticle(ANumero)) : nullptr;
}

// AChamp of the row ANumero of ATable; empty when there is none.
template <class R, class X>
QString TexteDe(X* ATable, uint32_t ANumero, QString R::*AChamp) {
  // R is deduced from the member pointer, so the record type follows from the field the caller
  // names. The text is returned as a QString of its own, which does not depend on the row
  // afterwards.
  const R* rangee = RangeeDe<R>(ATable, ANumero);
  return rangee ? rangee->*AChamp : QString();
}

// Fixes the record type for the company table in one place, so the label functions cannot pair
// that table with another type; MaitreDe does the same for internship masters.
const TypeEntreprise* EntrepriseDe(TBaseXiKS& ABaseXi, uint32_t AEntreprise) {
  return RangeeDe<TypeEntreprise>(ABaseXi.XiEntreprise(), AEntreprise);
}
const TypeMaitreDeStage* MaitreDe(TBaseXiKS& ABaseXi, uint32_t AMaitre) {
  return RangeeDe<TypeMaitreDeStage>(ABaseXi.XiMaitreDeStage(), AMaitre);
}

}  // namespace

QString LibelleVilleEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise) {
  const TypeEntreprise* e = EntrepriseDe(ABaseXi, AEntreprise);
  // Two steps: the company's row gives the number of its city, and that number gives the place's
  // label. If company 12 exists with a city number of 0, the second step finds no row and the
  // answer is empty, just as for an unknown company.
  return e ? TexteDe(ABaseXi.XiLieu(), e->Adresse.Ville, &TypeLieu::Libelle) : QString();
}

QString NomProvinceEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise) {
  const TypeEntreprise* e = EntrepriseDe(ABaseXi, AEntreprise);
  return e ? TexteDe(ABaseXi.XiProvince(), e->Adresse.NumeroProvince, &TypeProvince::Nom) : QString();
}

QString NomPaysEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise) {
  const TypeEntreprise* e = EntrepriseDe(ABaseXi, AEntreprise);
  return e ? TexteDe(ABaseXi.XiPays(), e->Adresse.NumeroPays, &TypePays::Nom) : QString();
}

QString NomActiviteEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise) {
  const TypeEntreprise* e = EntrepriseDe(ABaseXi, AEntreprise);
  // The activity number is held by the company record itself, not by its address as for the three
  // labels above.
  return e ? TexteDe(ABaseXi.XiActiviteEntreprise(), e->NumeroActiviteEntreprise, &TypeActiviteEntreprise::Nom)
           : QString();
}

QString NomCiviliteResponsableEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise) {
  const TypeEntreprise* e = EntrepriseDe(ABaseXi, AEntreprise);
  // The contact is part of the company's record, so no row of its own is looked up: the civility
  // number is read straight from it.
  return e ? TexteDe(ABaseXi.XiCivilite(), e->Responsable.NumeroCivilite, &TypeCivilite::Nom) : QString();
}

QString NomFonctionResponsableEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise) {
  const TypeEntreprise* e = EntrepriseDe(ABaseXi, AEntreprise);
  // Functions are read from the same table for company contacts and internship masters, so
  // renaming one there changes both labels.
  return e ? TexteDe(ABaseXi.XiFonctionDansEntreprise(), e->Responsable.NumeroFonction,
                     &TypeFonctionDansEntreprise::Nom)
           : QString();
}

QString NomCiviliteMaitreDeStage(TBaseXiKS& ABaseXi, uint32_t AMaitre) {
  const TypeMaitreDeStage* m = MaitreDe(ABaseXi, AMaitre);
  // Starts from the master's row instead of the company's, then reads the civility table that also
  // serves the company contacts.
  return m ? TexteDe(ABaseXi.XiCivilite(), m->NumeroCivilite, &TypeCivilite::Nom) : QString();
}

QString NomFonctionMaitreDeStage(TBaseXiKS& ABaseXi, uint32_t AMaitre) {
  const TypeMaitreDeStage* m = MaitreDe(ABaseXi, AMaitre);
  // An unknown master, a function number of 0 and a function row that no longer exists all give
  // the same empty text; the caller cannot tell them apart from this answer.
  return m ? TexteDe(ABaseXi.XiFonctionDansEntreprise(), m->NumeroFonction, &TypeFonctionDansEntreprise::Nom)
           : QString();
}

}  // namespace ks
