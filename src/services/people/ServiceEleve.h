// The students' service (TServiceEleve): a student's creation with its
// login, every field of the record, the login and password, the external
// and CAS identifiers, the photo, the publication and messaging flags, and
// the deletion with what hangs on the student, and the memberships of
// classes, TD groups and options over periods (ServiceEleveRessources.cpp).
//
// Memberships. A link runs from DateEntree to DateSortie (0: the year's
// first, resp. last, date; the year is the 52 weeks from the grid's first
// date); the links of one student with one resource are disjoint periods.
// An insertion at a date joins the period ending the day before and the
// next one; a date change merges with the period it meets; a transfer
// absorbs the destination's overlapping periods and takes the destination's
// kind. A date outside the year, an exit before the entry, a period that
// would meet another, a TD group or class whose courses clash with another
// one the student is in while they are linked through their students
// (the class's LiensSelonEleves, the configuration's
// LienSelonElevesAutresClasses) are refused with TResultatBaseCreationImpossible
// (insertion, transfer) or TResultatBaseModificationImpossible (dates),
// nothing changed. A change that takes weeks from a student runs the
// clean-ups: his appraisals and grading rows no resource of his covers any
// more, with AAvecSuppressionNote his marks of assessments outside his
// resources, and the links between parts of different classes that no
// longer share a student (through the resources' service). A removal runs
// them after the link is gone. Rights: "Modifier des TD et options" for a
// TD group or an option, "Modifier des promotions" for a class;
// ModifierPromotionsTableau and the transfer also "Modifier des étudiants";
// deleting the marks no membership covers, "Gérer les notes".
// RetirerTableauDuTableauRessources runs in a transaction of its own ended
// with its result: one failure takes back every removal of the call.
//
// Rights: "Créer des étudiants" for Creer, "Supprimer des étudiants" for
// Supprimer, "Modifier des étudiants" for every other operation, tested per
// student: a bulk form runs its single operation on each element, so a user
// without the right sees every element fail (or the first raise under
// OOT_AnnulerSiErreur). A refusal raises TResultatBaseDroitsInsuffisants.
//
// Setters read the row (EExceptionArticleInexistant when it does not
// exist). Those answering a result write only a changed value; the others
// always write. ModifierLieu, ModifierVille, ModifierPays,
// ModifierPaysAdresse, ModifierProvinceAdresse and ModifierModaliteAdmission
// check the place, country, province or mode exists (0 clears it).
//
// Conflicts are seen, never swallowed:
//  - a national number another student has: TResultatBaseModificationElementImpossible
//    returned, nothing written (an empty number is always accepted);
//  - an external identifier another student has, a CAS identifier another
//    student has: TResultatBaseIdentifiantDejaAffecte raised, nothing written;
//  - a CAS identifier over another one already set: TResultatBaseIdentifiantCASDejaAffecte
//    (clear it first); his own identifier again changes nothing, without error;
//  - a login another student has: TResultatBaseLoginDejaUtilise; an empty
//    one (spaces are removed): TResultatBaseModificationImpossible;
//  - a typed password shorter than the policy (the web publication's
//    LongueurMotDePasse, 8 when it is 0): TResultatBaseModificationElementImpossible;
//  - SMS switched on without a mobile number: TResultatBaseSMSimpossibleEtudiantSansNoTelephone returned.
//
// Generated passwords (Creer, GenererAutomatiquementMotDePasseTableau) are
// drawn by the system's cryptographic generator without repetition from the
// 54 allowed characters, with a length in [max(LongueurMotDePasse, 8), 54]:
// Creer draws the lower bound; a bulk generation asking for a length
// outside the range is refused with TResultatBaseContexteIncorrect before
// any student is touched.
//
// Creer makes the row and the login (the name without spaces, followed by
// 2, 3... while a student login has it) in a transaction of its own.
// Supprimer, in a transaction of its own that any failure rolls back
// whole: the student's memberships (each resource's removal with its
// clean-ups, marks included), family assignments, logins, mentions in sent
// letters and SMS, absences, guardian links (the guardians stay), photo,
// marks, appraisals, grading bonuses and period records (from their
// tables), orals, history links (their averages through the history's
// averages service, then the link rows), then the row. The other steps go
// through the service that owns them, taken from the base's proxy list; a
// missing service is refused (TResultatBaseContexteIncorrect) rather than
// skipped, so a student is never deleted with part of its cascade left
// undone. A row that still names the student (an internship) refuses the
// last step, and the whole deletion with it.
//
// Every write goes into the remote call's transaction (and the nested ones
// above): a crash before the call commits leaves the base as it was; the
// base file receives the whole call or nothing of it.
//
// Threads: the main thread. Ownership: the proxy holds the service; the
// service points at the base's tables without owning them.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/text/ChainesAleatoires.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiEleve;
struct TypeEleve;

class TServiceEleve : public TServiceReferenceKS, public virtual IServiceEleve {
  KS_CLASSE_DECLAREE(TServiceEleve, TServiceReferenceKS)
  KS_INTERFACES(IServiceEleve, IInvokable)
 public:
  static constexpr uint32_t cLongueurMaximaleMotDePasse = 54;

  TServiceEleve(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  // The source of the password draws (the system's cryptographic generator
  // unless a test gives its own).
  void SetTirage(TTirageAleatoire ATirage) { FTirage = std::move(ATirage); }
  // The shortest password this base accepts: max(LongueurMotDePasse, 8) for
  // a generated one, LongueurMotDePasse (8 when it is 0) for a typed one.
  uint32_t LongueurMinimaleGeneree();
  uint32_t LongueurMinimaleSaisie();

  void Creer(const QString& ANom, const QString& APrenom, TDateTime ADate, bool ASexe, uint32_t& ANumeroCree) override;
  void ModifierCivilite(uint32_t ANumeroEleve, uint32_t ANumeroCivilite) override;
  Ptr<IResultat> ModifierCiviliteTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroCivilite,
                                         TypeOptionOperationTableau AOption) override;
  void ModifierNom(uint32_t ANumeroEleve, const QString& ANom) override;
  void ModifierNomJF(uint32_t ANumeroEleve, const QString& ANom) override;
  void ModifierPrenom(uint32_t ANumeroEleve, const QString& APrenom) override;
  Ptr<IResultat> ModifierNumeroNational(uint32_t ANumeroEleve, const QString& ANumeroNational) override;
  Ptr<IResultat> ModifierNumeroSecuriteS(uint32_t ANumeroEleve, const QString& ANumeroSecuriteS) override;
  Ptr<IResultat> ModifierCleSecuriteS(uint32_t ANumeroEleve, const QString& ACleSecuriteS) override;
  Ptr<IResultat> ModifierCommentaire(uint32_t ANumeroEleve, const QString& ACommentaire) override;
  Ptr<IResultat> ModifierCotisation(uint32_t ANumeroEleve, const TypeCotisation& ACotisation) override;
  Ptr<IResultat> ModifierNumeroContrat(uint32_t ANumeroEleve, const QString& ANumeroContrat) override;
  void ModifierAssurance(uint32_t ANumeroEleve, uint32_t ANumeroAssurance) override;
  void ModifierMutuelle(uint32_t ANumeroEleve, uint32_t ANumeroMutuelle) override;
  void ModifierMotifCotisation(uint32_t ANumeroEleve, uint32_t ANumeroMotifCotisation) override;
  void ModifierDate(uint32_t ANumeroEleve, TDateTime ADate) override;
  void ModifierLieu(uint32_t ANumeroEleve, uint32_t ANumeroLieu) override;
  Ptr<IResultat> ModifierLieuTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroLieu,
                                     TypeOptionOperationTableau AOption) override;
  void ModifierPays(uint32_t ANumeroEleve, uint32_t ANumeroPays) override;
  Ptr<IResultat> ModifierPaysTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroPays,
                                     TypeOptionOperationTableau AOption) override;
  void ModifierSexe(uint32_t ANumeroEleve, bool ASexe) override;
  Ptr<IResultat> ModifierSexeTableau(std::span<const uint32_t> ATableauEleves, bool ASexe,
                                     TypeOptionOperationTableau AOption) override;
  void ModifierCursus(uint32_t ANumeroEleve, const QString& ACursus) override;
  void ModifierRedoublant(uint32_t ANumeroEleve, bool ARedoublant) override;
  Ptr<IResultat> ModifierRedoublantTableau(std::span<const uint32_t> ATableauEleves, bool ARedoublant,
                                           TypeOptionOperationTableau AOption) override;
  void ModifierModaliteAdmission(uint32_t ANumeroEleve, uint32_t ANumeroModaliteAdmission) override;
  Ptr<IResultat> ModifierModaliteAdmissionTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroModalite,
                                                  TypeOptionOperationTableau AOption) override;
  void ModifierEmail(uint32_t ANumeroEleve, const QString& AEmail) override;
  void ModifierAdresse1(uint32_t ANumeroEleve, const QString& AAdresse1) override;
  void ModifierAdresse2(uint32_t ANumeroEleve, const QString& AAdresse2) override;
  void ModifierAdresse3(uint32_t ANumeroEleve, const QString& AAdresse3) override;
  void ModifierAdresse4(uint32_t ANumeroEleve, const QString& AAdresse4) override;
  void ModifierCodePostal(uint32_t ANumeroEleve, const QString& ACodePostal) override;
  void ModifierVille(uint32_t ANumeroEleve, uint32_t ANumeroVille) override;
  Ptr<IResultat> ModifierVilleTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroVille,
                                      TypeOptionOperationTableau AOption) override;
  void ModifierPaysAdresse(uint32_t ANumeroEleve, uint32_t ANumeroPays) override;
  void ModifierProvinceAdresse(uint32_t ANumeroEleve, uint32_t ANumeroProvince) override;
  void ModifierTelephoneFixe(uint32_t ANumeroEleve, const QString& ATelephone) override;
  void ModifierTelephonePortable(uint32_t ANumeroEleve, const QString& ATelephone) override;
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroEleve, const QString& AIndicatif) override;
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t> ATableauEleves,
                                                           const QString& AIndicatif,
                                                           TypeOptionOperationTableau AOption) override;
  void ModifierProprio(uint32_t ANumeroEleve, uint32_t ANumeroCopieUtilisateur) override;
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroCopieUtilisateur,
                                        TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierReceptionSMS(uint32_t ANumeroEleve, bool AAvecReceptionSMS) override;
  Ptr<IResultat> ModifierReceptionSMSTableau(std::span<const uint32_t> ATableauEleves, bool AAvecReceptionSMS,
                                             TypeOptionOperationTableau AOption) override;
  void ModifierDestinataireEnvoiInfo(uint32_t ANumeroEleve, bool ADestinataireEnvoiInfo) override;
  Ptr<IResultat> ModifierDestinataireEnvoiInfoEleveTabeauPourTableau(std::span<const uint32_t> ATableauEleves,
                                                                     bool ADestinataireEnvoiInfo,
                                                                     TypeOptionOperationTableau AOption) override;
  void ModifierIdentifiant(uint32_t ANumeroEleve, const QString& AIdentifiant) override;
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t> ATableauEleves,
                                           TypeOptionOperationTableau AOption) override;
  void ModifierIdentifiantConnexion(uint32_t ANumeroEleve, const TypeLoginChiffre& AIdentifiant) override;
  void ModifierMotDePasse(uint32_t ANumeroEleve, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP) override;
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauEleves,
                                             const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP,
                                             TypeOptionOperationTableau AOption) override;
  void AffecterPhoto(uint32_t ANumeroEleve, uint32_t ANumeroPhoto) override;
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau, int32_t ANbCaracteres,
                                                         TypeOptionOperationTableau AOption) override;
  void ModifierIdentifiantCAS(uint32_t ANumeroEleve, const TypeLoginChiffre& AIdentifiantCAS) override;
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauEleves,
                                              TypeOptionOperationTableau AOption) override;
  void ModifierPublication(uint32_t ANumeroEleve, bool AEstPublie) override;
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t> ATableauEleves, bool AEstPublie,
                                            TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroEleve) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauEleves,
                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerTous(TypeOptionOperationTableau AOption) override;

  // The memberships of classes, TD groups and options (ServiceEleveRessources.cpp).
  void InsererDansLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource, TDateTime ADateEntree,
                              uint32_t& ANumeroCree) override;
  Ptr<IResultat> InsererTableauDansLaRessource(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroRessource,
                                               TDateTime ADateEntree, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> InsererTableauDansTableauRessource(std::span<const uint32_t> ATableauEleves,
                                                    std::span<const uint32_t> ATableauRessources,
                                                    TDateTime ADateEntree, TypeOptionOperationTableau AOption) override;
  void ModifierDateEntreeDansLaPromoEleve(uint32_t ANumeroRelationRessourceEleve, TDateTime ADate,
                                          bool AAvecSuppressionNote) override;
  Ptr<IResultat> ModifierDateEntreeDansTableauPromoEleve(std::span<const uint32_t> ATableauRelRessourcesEleves,
                                                         TDateTime ADate, bool AAvecSuppressionNote,
                                                         TypeOptionOperationTableau AOption) override;
  void ModifierDateSortieDansLaPromoEleve(uint32_t ANumeroRelationRessourceEleve, TDateTime ADate,
                                          bool AAvecSuppressionNote) override;
  Ptr<IResultat> ModifierDateSortieDansTableauPromoEleve(std::span<const uint32_t> ATableauRelRessourcesEleves,
                                                         TDateTime ADate, bool AAvecSuppressionNote,
                                                         TypeOptionOperationTableau AOption) override;
  void SupprimerPromotionsAffecteesHorsDate(const TDateTime& ADateDebut, const TDateTime& ADateFin) override;
  Ptr<IResultat> ModifierPromotionsTableau(std::span<const uint32_t> ATableauEleves, TDateTime ADateChangement,
                                           std::span<const uint32_t> ATabPromosAAjouterSurAnnee,
                                           std::span<const uint32_t> ATabPromosASupprimerSurAnnee,
                                           std::span<const uint32_t> ATabPromosEntree,
                                           std::span<const uint32_t> ATabPromosSortie, bool AAvecSuppressionNote,
                                           TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> TransfererTableauVersLaRessource(std::span<const uint32_t> ATableauEleves,
                                                  uint32_t ANumeroRessourceOrigine, uint32_t ANumeroRessourceDest,
                                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> RetirerDeLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource, bool AAvecSuppressionNote,
                                      TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> RetirerTableauDeLaRessource(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroRessource,
                                             bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> RetirerTableauDuTableauRessources(std::span<const uint32_t> ATableauEleves,
                                                   std::span<const uint32_t> ATableauRessources,
                                                   bool AAvecSuppressionNote,
                                                   TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerTousDesRessourcesTableau(std::span<const uint32_t> ATableauRessources,
                                                   TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerToutesLesPromosDesEtudiantsTableau(std::span<const uint32_t> ATableauEleves,
                                                             bool AAvecSuppressionNote,
                                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerToutesLesNotesInutilesDesEtudiantsTableau(std::span<const uint32_t> ATableauEleves,
                                                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerTableauRelationsRessourceEleve(std::span<const uint32_t> ATableauRelationsRessourceEleve,
                                                         bool AAvecSuppressionNote,
                                                         TypeOptionOperationTableau AOption) override;

  // Whether the resource may hold the student from ADebut to AFin (0: open)
  // next to the student's other classes and TD groups (ALeurExclue left out).
  bool VerifierLiensSelonEleves(uint32_t AEleve, uint32_t ARessource, uint32_t ALeurExclue, TDateTime ADebut,
                                TDateTime AFin);
  // The clean-ups that follow a change of the student's memberships.
  void SupprimerAppreciationsInutiles(uint32_t AEleve);
  void SupprimerRelationsPeriodeInutiles(uint32_t AEleve);
  void SupprimerNotesInutiles(uint32_t AEleve);
  void VerifierLiensPartie(uint32_t AEleve, uint32_t ARessource);

 private:
  // The right, the row, AModifier, the row written back (always).
  template <class F>
  void Ecrire(uint32_t ANumero, F&& AModifier);
  // The right, the row, AModifier answering whether it changed anything;
  // written only then. Answers nil.
  template <class F>
  Ptr<IResultat> EcrireSiChange(uint32_t ANumero, F&& AModifier);
  // The bulk frame: no transaction of its own, AEtape per student.
  template <class F>
  Ptr<IResultat> Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption, F&& AEtape);
  // The student's login-and-password row; AInexistant says what a missing one raises.
  uint32_t LoginEleve(uint32_t ANumeroEleve, bool AInexistant);
  // The password ATexte written on the student's login (no length check here).
  void EcrireMotDePasse(uint32_t ANumeroEleve, const QString& ATexte, bool AMasquerMDP);
  uint32_t LongueurParametree();
  // --- memberships (ServiceEleveRessources.cpp) ---
  // The right a resource's kind needs (TD groups and options, classes; none for the others).
  void ExigerDroitRessource(uint32_t ARessource);
  // The first and last dates of the year; a date 0 or within them passes.
  bool DateDansAnnee(TDateTime ADate);
  void NettoyerApresChangement(uint32_t AEleve, bool AAvecSuppressionNote);
  void SortirALaDate(uint32_t AEleve, uint32_t ARessource, bool AAvecSuppressionNote, TDateTime ADate);
  void AffecterSurAnnee(uint32_t AEleve, uint32_t ARessource, bool AAvecSuppressionNote);
  void TransfererVersLaRessource(uint32_t AEleve, uint32_t AOrigine, uint32_t ADestination);
  void SupprimerRelationRessourceEleve(uint32_t ALien, bool AAvecSuppressionNote, bool AAvecDroits);
  Ptr<IResultat> RetirerRelationsDeLaRessource(uint32_t AEleve, uint32_t ARessource, TypeOptionOperationTableau AOption,
                                               bool AAvecDroits, bool AAvecSuppressionNote);
  void ViderRessource(uint32_t ARessource);

  TXiEleve* FEleves;  // not owned
  TTirageAleatoire FTirage;
};

// Whether two resources' placed courses clash between two dates (the
// timetable's answer, given to this layer when the services library starts);
// a membership that needs it while none is given is refused.
using TCompatibiliteEmploisDuTempsEleves = bool (*)(TBaseXiKS& ABase, uint32_t ARessource1, uint32_t ARessource2,
                                                    TDateTime ADateFin, TDateTime ADateDebut, bool ARattachements);
void DefinirCompatibiliteEmploisDuTempsEleves(TCompatibiliteEmploisDuTempsEleves ACompatibilite);

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceEleve();
void RetirerServiceEleve();

}  // namespace ks
