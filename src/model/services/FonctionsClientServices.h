// Client functions: one service call each, for the import supports, the
// web-space entries and the other callers that go on with a batch whatever
// one element does. A function asks the base's accessor for the service,
// makes the call and, as the call says, makes the created article current
// in its table ([c]: the answer is whether it could), checks it exists
// ([k]), answers its number ([n]) or hands it back ([o]). Any exception
// (service missing, refusal, bad article) becomes the plain answer (false,
// 0) and is written to the "Services" trace at its first level, with the
// function's name: a failure is never silent on the server.
//
// Threads: the main thread, like the services.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Domaine.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/GenreFamilles.h"

namespace ks {

class TBaseXiKS;
struct IResultat;
struct TypeMotDePasseChiffre;
struct TypeResponsable;
enum class TypeGenreDisponibilite : uint8_t;
enum class TypeResultatModificationDisponibilite : uint8_t;
using TColor = int32_t;

// --- the family: any method of a service ---

// AAppel(AData) run as a client function: true when it returns without a
// result or with a result that is no error; false when it raises or its
// result is an error, the reason (the exception's text, the result's
// message) then written to the "Services" trace with AFonction. AMessage,
// when given, is emptied, then receives the result's message.
bool ExecuterAppelClient(const char* AFonction, QString* AMessage, Ptr<IResultat> (*AAppel)(void*), void* AData);

// AMethode of the base's service I called with AArguments as a client
// function (above): a procedure succeeds when it returns, a method that
// answers a result when that result is no error. AFonction names the call
// in the trace. The wrapped methods with nothing more to do than the call
// (ModifierNom of the students, ModifierCoeff of the subjects, ...) are
// called this way: AppelServiceClient("ModifierNomEleve", base,
// &IServiceEleve::ModifierNom, eleve, nom). An array parameter is given as a
// std::span (GCC loses a C array's type through the call).
template <class I, class R, class... P, class... A>
bool AppelServiceClientMessage(const char* AFonction, QString* AMessage, const TBaseXi& ABaseXi,
                               R (I::*AMethode)(P...), A&&... AArguments) {
  static_assert(std::is_void_v<R> || std::is_same_v<R, Ptr<IResultat>>, "a procedure or a method answering a result");
  auto appel = [&]() -> Ptr<IResultat> {
    Ptr<I> service = ServiceDeBase<I>(ABaseXi);
    if constexpr (std::is_void_v<R>) {
      (service.get()->*AMethode)(std::forward<A>(AArguments)...);
      return {};
    } else {
      return (service.get()->*AMethode)(std::forward<A>(AArguments)...);
    }
  };
  using TAppel = decltype(appel);
  return ExecuterAppelClient(AFonction, AMessage, [](void* AData) { return (*static_cast<TAppel*>(AData))(); }, &appel);
}
template <class I, class R, class... P, class... A>
bool AppelServiceClient(const char* AFonction, const TBaseXi& ABaseXi, R (I::*AMethode)(P...), A&&... AArguments) {
  return AppelServiceClientMessage(AFonction, nullptr, ABaseXi, AMethode, std::forward<A>(AArguments)...);
}

// --- creations and calls that do more than the call ---

bool CreerCiviliteClient(TBaseXiKS& ABaseXi, const QString& ANom);
bool CreerPaysClient(TBaseXiKS& ABaseXi, const QString& ANom, const QString& ANationalite, const QString& ACode);
bool CreerProfessionClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
bool CreerSituationClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
bool CreerLienParenteClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
bool CreerModaliteAdmissionClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
bool CreerSiteClient(TBaseXiKS& ABaseXi, const QString& ANom, TColor ACouleur);
// [c]: the course typology, the weighting created made current.
bool CreerTypologieCoursClient(TBaseXiKS& ABaseXi, const QString& ANom);
bool CreerPonderationClient(TBaseXiKS& ABaseXi, int32_t ANumerateur, int32_t ADenominateur);
// [o]: the province created, 0 on failure.
bool CreerProvinceClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t& ANumeroCree);
// [n]: the place created with no country; 0 on failure.
uint32_t CreerLieuClient(TBaseXiKS& ABaseXi, const QString& ALibelle);
// [c]: the partition (subject, sub-family) created made current.
bool CreerPartitionClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t ANumeroClasse);
bool CreerMatiereClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ALibelle, TColor ACouleur);
bool CreerSousFamilleClient(TBaseXiKS& ABaseXi, const QString& ANom, uint32_t ANumeroFamille);
// [k] [o]: the period created, checked to exist.
bool CreerPeriodeClient(TBaseXiKS& ABaseXi, const QString& ALibelle, uint32_t ANumeroCalendrier,
                        const TypeDomaine& ADomaine, uint32_t AOrdre, uint32_t& ANumeroCree);

// [c] [n]: the resource created (class, group, option, TD group, room,
// teacher) made current; its number, 0 on failure or when it cannot be made
// current.
uint32_t CreerClasseClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, uint32_t AEffectif,
                           TColor ACouleur);
uint32_t CreerGroupeClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, uint32_t AEffectif,
                           TColor ACouleur);
uint32_t CreerOptionClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, TColor ACouleur,
                           uint32_t ANumeroPartition, uint32_t AEffectif);
uint32_t CreerTDClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, TColor ACouleur,
                       uint32_t ANumeroPartition, bool ACreerRelationsTDs, uint32_t AEffectif);
uint32_t CreerSalleClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, uint32_t AEffectif);
uint32_t CreerProfesseurClient(TBaseXiKS& ABaseXi, const QString& ACode, const QString& ANom, const QString& APrenom,
                               int32_t AApportAnnuel);
// [k]: the calendar created, checked to exist.
bool CreerCalendrierClient(TBaseXiKS& ABaseXi, const QString& ALibelle, uint32_t ANumeroModele, bool AEstParDefaut);
// [c]: the curriculum, family, family link or module created made current.
bool CreerCursusClient(TBaseXiKS& ABaseXi, const QString& ALibelle, const QString& ACode);
bool CreerFamilleClient(TBaseXiKS& ABaseXi, const TypeGenresFamilles& AGenres, const QString& ANom);
bool AjouterSousFamilleAElementClient(TBaseXiKS& ABaseXi, uint32_t ANumeroSousFamille, TypeGenreFamilles AGenre,
                                      uint32_t ANumeroArticle);
bool CreerModuleAvecCodeClient(TBaseXiKS& ABaseXi, const QString& ALibelle, const QString& ACode);
// The colour of one resource (the bulk method for it alone, going on after
// an error): true when its result is no error.
bool ModifierCouleurRessourceClient(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource, TColor ACouleur);
// [d]: the availability's outcome; RMI_Erreur when the call raises or its
// result is an error.
TypeResultatModificationDisponibilite AjouterUneDisponibiliteClient(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource,
                                                                    TypeGenreDisponibilite AGenre,
                                                                    const TypeDomaine& ADomaine, int32_t APremierJour,
                                                                    int32_t ADernierJour, int32_t APlaceJourDebut,
                                                                    int32_t APlaceJourFin);
TypeResultatModificationDisponibilite EnleverUneDisponibiliteClient(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource,
                                                                    TypeGenreDisponibilite AGenre,
                                                                    const TypeDomaine& ADomaine, int32_t APremierJour,
                                                                    int32_t ADernierJour, int32_t APlaceJourDebut,
                                                                    int32_t APlaceJourFin);
// [c]: the student created, the student's membership of a resource, made
// current.
bool CreerEleveClient(TBaseXiKS& ABaseXi, const QString& ANom, const QString& APrenom, TDateTime ADate, bool ASexe);
bool InsererEleveDansLaRessourceClient(TBaseXiKS& ABaseXi, uint32_t ANumeroEleve, uint32_t ANumeroRessource,
                                       TDateTime ADateEntree);
// [r]: the student taken out of a resource, going on after an error.
bool RetirerEleveDeLaRessourceClient(TBaseXiKS& ABaseXi, uint32_t ANumeroEleve, uint32_t ANumeroRessource,
                                     bool AAvecSuppressionNote);
// [n]: the person in charge created on the model (the record as the service
// leaves it); 0 on failure.
uint32_t CreerResponsableSurModeleClient(TBaseXiKS& ABaseXi, TypeResponsable& AResponsable);
// [k]: the company, the internship master created, checked to exist; the
// internship also [o]: its number handed back, 0 on failure.
bool CreerEntrepriseClient(TBaseXiKS& ABaseXi, const QString& ANom);
bool CreerMaitreDeStageClient(TBaseXiKS& ABaseXi, const QString& ANom, const QString& APrenoms,
                              uint32_t ANumeroEntreprise);
bool CreerStageClient(TBaseXiKS& ABaseXi, uint32_t ANumeroEtudiant, uint32_t ANumeroEntreprise,
                      uint32_t ANumeroMaitreDeStage, uint32_t& ANumeroCree);
// [r]: the password of the persons in charge, going on after an error; an
// empty array succeeds without a call.
bool ModifierMotDePasseResponsablesClient(TBaseXiKS& ABaseXi, std::span<const uint32_t> AResponsables,
                                          const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP);

// --- teacher statuses (the base's table, changed through its service) ---

// Whether one status is marked default; false without base.
bool ExisteStatutProfesseurParDefaut(TBaseXiKS* ABaseXi);
// AStatut made the only default status: false for 0, or when the service
// refuses (the table's cursor is then put back, and the former default
// stays: the new one is marked before the former is cleared).
bool DefinirStatutProfesseurParDefaut(TBaseXiKS& ABaseXi, uint32_t AStatut);
// The same for the status whose ratio is nearest to AValeur (ten
// thousandths); false when none is.
bool DefinirStatutProfesseurParDefautSelonRapport(TBaseXiKS& ABaseXi, int32_t AValeur);
// The status that bears exactly ANom (case included); 0 when none.
uint32_t ChercherStatutProfesseurParNom(TBaseXiKS& ABaseXi, const QString& ANom);
// The name of the current status, of AStatut (empty when it is none; the
// cursor stays where it is).
QString NomStatutProfesseurCourant(TBaseXiKS& ABaseXi);
QString NomStatutProfesseur(TBaseXiKS& ABaseXi, uint32_t AStatut);

// The numbers of every student of the base, in the order of the students'
// index by identity (name, first name, date of birth, national number).
TCardinalDynArray NumerosElevesTries(TBaseXiKS& ABaseXi);

// --- labels of internships (read from the tables) ---

// Of a company: the label of its city, the names of its province, of its
// country, of its activity, of its contact's civility and function; of an
// internship master: the names of his civility and function. Empty when the
// company or master, or the row it names, does not exist.
QString LibelleVilleEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise);
QString NomProvinceEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise);
QString NomPaysEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise);
QString NomActiviteEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise);
QString NomCiviliteResponsableEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise);
QString NomFonctionResponsableEntreprise(TBaseXiKS& ABaseXi, uint32_t AEntreprise);
QString NomCiviliteMaitreDeStage(TBaseXiKS& ABaseXi, uint32_t AMaitre);
QString NomFonctionMaitreDeStage(TBaseXiKS& ABaseXi, uint32_t AMaitre);

}  // namespace ks
