// The resources' service (TServiceRessource): the server side of
// IServiceRessource, what the six kinds of resources share (teachers, groups,
// classes, TD groups, options, rooms), one per planning base, made by the
// base's creation table and registered for the planning's clients. Every
// slot of the interface is served here, for this service and for the
// services of the kinds that derive from it (teachers, rooms, groups,
// classes, TD groups, options), each under its own interface.
//
// The whole row (Modifier) travels bound to the resources' table; the
// right is the stored row's kind's, a record of another kind is refused,
// and the row's ident, external identifier, protection and owner stay the
// stored ones (their own operations check what they need).
//
// Rights. The right checked is the one of the stored row's kind (never a
// kind the caller sends): Create / Modify / Delete of teachers ("... des
// enseignants"), of classes ("... des promotions"), of TDs and options
// ("... des TD et options"), of rooms ("... des salles"); groups need none
// (DroitRessource). A missing right raises TResultatBaseDroitsInsuffisants; an
// operation not meant for the resource's kind TResultatBaseContexteIncorrect.
// Every change checks the right before it writes anything, and a refused
// call leaves the base as it was.
//
// Protections and owners (ModifierAccesLimite, ModifierProprio, the
// protection rows): the modification right of the resource's kind and a
// room that is not protected against the caller (the server's own work
// passes), so a user locked out of a room neither grants himself access nor
// makes himself its owner. A protection for a user who needs none (the
// supervisor, an administrator of this data server, a user whose profile
// here only consults or who has none) or for a group copy without group in
// the users base adds nothing and counts as cancelled, not as an error.
//
// Links between parts (TXiLiensPartie): the compatibility of the two
// resources (CompatibiliteRessources.h) decides, after the rights: a class
// on either side needs "Modifier des promotions", a TD or option "Modifier
// des TD et options" (or, to add a link, "Créer des TD et options"). A
// second link of the same pair adds nothing and answers 0.
//
// Logins and passwords of teachers and rooms go through the logins' writer
// (ServiceAuthentifiant.h); a typed password's length is checked on its
// clear text before anything is written (the web publication's length, 8
// when unset); generated passwords come from the system's cryptographic
// generator; a login is stripped of its blanks and must not be empty nor
// used by another person of the same connection kind.
//
// Bulk methods run through the bulk runner (ExecuterOperationTableau); the
// result is attached to the table of the numbers it reports: the
// resources', except for EnleverProtections (the protection rows found).
//
// Threads: the main thread. Ownership: the proxy holds the service; the
// service points at its base.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/services/ServiceDonnee.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {

struct IInfoServiceInvocable;
class TXiClientServeur_;

// What a right of a kind of resource allows.
enum class TypeActionRessource : uint8_t { Creer, Modifier, Supprimer };
// The right that AAction on a resource of kind AGenre needs; none for groups.
std::optional<Droit> DroitRessource(TypeGenreRessource AGenre, TypeActionRessource AAction);

// Which table a bound parameter of the resources' service designates.
enum class TypeTableRessource : uint8_t {
  Ressource,
  Partition,
  LiensPartie,
  Matiere,
  RelationRessourceMatiere,
  CopieGroupeUtilisateur,
  CopieUtilisateur,
  Calendrier,
  ProtectionRessource,
};

// One binding: parameter Parametre of method Methode (nullptr: of every
// method that has a parameter of that name) is an article number of Table.
struct TypeLiaisonRessource {
  const char* Parametre;
  TypeTableRessource Table;
  const char* Methode = nullptr;
  bool Rangee = false;  // a whole row of the table (by method), not a number
};

class TServiceRessource : public TServiceDonnee, public virtual IServiceRessource {
  KS_CLASSE_DECLAREE(TServiceRessource, TServiceDonnee)
  KS_INTERFACES(IServiceRessource, IInvokable)
 public:
  TServiceRessource(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonRessource> LiaisonsDeclarees();

  // --- the whole row ---
  // The stored row's kind gives the right, and the record must be of that
  // kind; a homonym in the resource's partition is refused; the row's
  // ident, external identifier, protection and owner stay as stored.
  void Modifier(uint32_t ANumeroRessource, TypeRessource& ARessource) override;

  // --- creation (ServiceRessourceCreation.cpp) ---
  // The kind's create right; a name, a partition for a TD or option, no
  // homonym in it; the row with its kind's defaults, then what hangs on it
  // (login, partition, families, curricula, quotas, availabilities, first
  // partition of a class, relations, links of a new TD), all or nothing.
  void CreerRessource(TypeGenreRessource AGenre, const QString& ACode, const QString& ANom, const QString& APrenom,
                      const TColor& ACouleur, uint32_t ANumeroPartition, bool ACreerRelationsTDs, uint32_t AEffectif,
                      int32_t AApportAnnuel, bool APourDuplication, uint32_t& ANumeroCree) override;

  // Numbered TDs (options) in each partition: "##" in a pattern replaced by
  // the number (at least two digits), else the number in front; a name the
  // partition has is skipped. The result's elements are the numbers tried.
  Ptr<IResultat> CreationAutomatiqueTDOptions(const TColor& ACouleur, bool AAvecCodePromo, bool AAvecNomPromo,
                                              bool AAvecNomPartition, const QString& AModeLeCode,
                                              const QString& AModeLeNom, uint32_t ANombreACreer,
                                              std::span<const uint32_t> ATableauPartitions, bool ACreerTD,
                                              int32_t ATailleMaxDiplEtPart, TypeOptionOperationTableau AOption,
                                              TCardinalDynArray& ATableauResultat) override;

  // A copy of a group, class, TD or option (a TD or option into
  // ANumeroPartition) under the first free copy name (a TD or option first
  // tries its own): availabilities, limits, calendar, colour, families,
  // curricula, a class's partitions, a group's components, the subjects.
  void Dupliquer(uint32_t ANumeroRessource, uint32_t ANumeroPartition, uint32_t& ANumeroCree) override;
  // One group per rank gathering the rank's part of each partition (in the
  // resources' key order), under "Regroupement (n)"; a refused group name or
  // part is passed over. ATableauRegroupement: the groups made, ascending.
  void RepartirTDDePartitionDansRegroupement(std::span<const uint32_t> ATableauPartition,
                                             TColor ACouleurRegroupementParDefaut,
                                             TCardinalDynArray& ATableauRegroupement) override;

  // --- deletion (ServiceRessourceSuppression.cpp) ---
  // A missing resource: nothing. Otherwise the delete right of its kind,
  // no course and no booking request naming it; then everything that hangs
  // on it through the services that keep it, all in one transaction. A
  // refusal reaches the caller under TResultatBaseSuppressionImpossible.
  void Supprimer(uint32_t ANumeroRessource) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauRessources,
                                  TypeOptionOperationTableau AOption) override;

  // --- names, codes, headcounts, calendars, identifiers ---
  // A new name (code) needs the modification right and no homonym in the
  // resource's partition; the composition relations take it. The current
  // one changes nothing and needs no right; an empty name is refused.
  void ModifierNom(uint32_t ANumeroRessource, const QString& ANom) override;
  Ptr<IResultat> ModifierNomTableau(std::span<const uint32_t> ATableauRessources, const QString& ANom,
                                    TypeOptionOperationTableau AOption) override;
  void ModifierCode(uint32_t ANumeroRessource, const QString& ACode) override;
  Ptr<IResultat> ModifierCodeTableau(std::span<const uint32_t> ATableauRessources, const QString& ACode,
                                     TypeOptionOperationTableau AOption) override;
  // 0 .. 99999, not for teachers; a room no larger than its group, a group
  // no larger than any of its rooms (0: no limit).
  void ModifierEffectifSaisi(uint32_t ANumeroRessource, int32_t AEffectif) override;
  Ptr<IResultat> ModifierEffectifDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AEffectif,
                                           TypeOptionOperationTableau AOption) override;
  // Classes, TDs and options; 0 the default calendar; a change removes the
  // resource's curricula. A missing right raises the rights refusal.
  void ModifierCalendrier(uint32_t ANumeroRessource, uint32_t ANumeroCalendrier) override;
  Ptr<IResultat> ModifierCalendrierDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCalendrier,
                                             TypeOptionOperationTableau AOption) override;
  // An identifier a resource of the same kind has changes nothing; one a
  // class, TD or option of another of those kinds has is refused.
  void ModifierIdentifiant(uint32_t ANumeroRessource, const QString& AIdentifiant) override;
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t> ATableauRessources,
                                           TypeOptionOperationTableau AOption) override;

  // --- availabilities (ServiceRessourceDisponibilites.cpp) ---
  // The modification right of the resource's kind; days and places within
  // the grid, the locked weeks left out. A single room of a group takes an
  // unavailability only where its group has one (RMI_Partielle when not on
  // all that was asked); a room group gives up none that one of its rooms
  // needs (RMI_Partielle). A room protected against the caller answers
  // RMI_Protege with the rights refusal as the returned result.
  Ptr<IResultat> AjouterUneDisponibilite(uint32_t ANumeroRessource, TypeGenreDisponibilite AGenreDispo,
                                         const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour,
                                         int32_t APlaceJourDebut, int32_t APlaceJourFin,
                                         TypeResultatModificationDisponibilite& AResultat) override;
  Ptr<IResultat> EnleverUneDisponibilite(uint32_t ANumeroRessource, TypeGenreDisponibilite AGenreDispo,
                                         const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour,
                                         int32_t APlaceJourDebut, int32_t APlaceJourFin,
                                         TypeResultatModificationDisponibilite& AResultat) override;
  // The counters count RMI_OK, RMI_Partielle and RMI_Protege; groups are
  // handled before their rooms when adding, after them when removing.
  Ptr<IResultat> AjouterUneDisponibiliteAuTableau(std::span<const uint32_t> ATableauRessources,
                                                  TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
                                                  int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut,
                                                  int32_t APlaceJourFin, int32_t& ANbTotalementTraites,
                                                  int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
                                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverUneDisponibiliteDuTableau(std::span<const uint32_t> ATableauRessources,
                                                  TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
                                                  int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut,
                                                  int32_t APlaceJourFin, int32_t& ANbTotalementTraites,
                                                  int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
                                                  TypeOptionOperationTableau AOption) override;
  // Each TD and option of the array (the others skipped) loses its
  // availabilities and takes its class's, on the unlocked weeks.
  Ptr<IResultat> RecupererDisponibilitesDeClasseMere(std::span<const uint32_t> ATableauRessource,
                                                     TypeOptionOperationTableau AOption) override;
  // The destination's availabilities replaced by the source's (the
  // destination's modification right).
  Ptr<IResultat> DupliquerDisponibilitesRessourceNumeroAvant11_0_0_0(uint32_t ANumeroRessourceScr,
                                                                     uint32_t ANumeroRessourceDest) override;

  // --- the resource's own values ---
  void ModifierLibelleLong(uint32_t ANumeroRessource, const QString& ALibelle) override;
  Ptr<IResultat> ModifierCouleurTableau(std::span<const uint32_t> ATableauRessources, TColor ACouleur,
                                        TypeOptionOperationTableau AOption) override;
  void ModifierMaxHeuresJour(uint32_t ANumeroRessource, int32_t AMaxHeuresJour) override;
  Ptr<IResultat> ModifierMHJDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AMaxHeuresJour,
                                      TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMHHDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AMaxHeuresHebdo,
                                      TypeOptionOperationTableau AOption) override;
  void ModifierMaxHeuresHebdo(uint32_t ANumeroRessource, int32_t AMaxHeuresHebdo) override;
  void ModifierPublication(uint32_t ANumeroRessource, bool AEstPublie) override;
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t> ATableauRessources, bool AEstPublie,
                                            TypeOptionOperationTableau AOption) override;
  void ModifierAccesLimite(uint32_t ANumeroRessource, TypeProtectionAcces AProtection,
                           uint32_t ANumeroCopieUtilisateur) override;
  Ptr<IResultat> ModifierAccesLimiteTableau(std::span<const uint32_t> ATableauRessources,
                                            TypeProtectionAcces AProtection, uint32_t ANumeroCopieUtilisateur,
                                            TypeOptionOperationTableau AOption) override;
  void ModifierEmail(uint32_t ANumeroRessource, const QString& AEmail) override;
  void ModifierProprio(uint32_t ANumeroRessource, uint32_t ANumeroCopieUtilisateur) override;
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCopieUtilisateur,
                                        TypeOptionOperationTableau AOption) override;
  void MettreAJourDomaineModifie(uint32_t ANumeroRessource, bool AAjout, const TypeDomaine& ADomaine) override;
  void ModifierPeriodeZOLDeporte(uint32_t ANumeroRessource, const TypePeriodeZOLDeporte& APeriodeZOLDeporte) override;
  void ModifierECTSAttributionParModule(uint32_t ANumeroRessource, bool AECTSAttributionParModule) override;
  void ModifierECTSAvecRattrapage(uint32_t ANumeroRessource, bool AECTSAvecRattrapage) override;
  void ModifierECTSNoteSeuilRattrapage(uint32_t ANumeroRessource, uint16_t AECTSNoteSeuilRattrapage) override;
  Ptr<IResultat> ModifierMemoTableau(std::span<const uint32_t> ATableau, const QString& AMemo,
                                     TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierTelephoneTableau(std::span<const uint32_t> ATableau, const QString& ATelephone,
                                          TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterPartitionsAuTableau(std::span<const uint32_t> ATableauRessources,
                                            std::span<const uint32_t> ATableauPartition,
                                            TypeOptionOperationTableau AOption) override;

  // --- subjects ---
  void AjouterMatiere(uint32_t ANumeroRessource, uint32_t ANumeroMatiere, TypeGenreRessource AGenreRessource,
                      uint32_t& ANumeroRelationCreee, uint32_t ANumeroMatierePerso) override;
  Ptr<IResultat> AjouterMatieresAuTableau(std::span<const uint32_t> ATableauRessources,
                                          std::span<const uint32_t> ATableauMatieres,
                                          TypeGenreRessource AGenreRessource, uint32_t ANumeroMatierePerso,
                                          TypeOptionOperationTableau AOption) override;
  void EnleverMatiere(uint32_t ANumeroRessource, TypeGenreRessource AGenreRessource, uint32_t ANumeroMatiere) override;
  Ptr<IResultat> EnleverToutesLesMatieres(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override;
  void ModifierMatierePerso(uint32_t ANumeroRessource, uint32_t ANumeroMatiere, uint32_t ANumeroMatierePerso,
                            bool AUniquement) override;
  Ptr<IResultat> ModifierMatierePersoDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroMatiere,
                                               uint32_t ANumeroMatierePerso, bool AUniquement,
                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverMatieresAuTableau(std::span<const uint32_t> ATableauRessources,
                                          std::span<const uint32_t> ATableauMatieres,
                                          TypeOptionOperationTableau AOption) override;

  // --- links between parts, composition relations ---
  void AjouterLien(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2, uint32_t& ANumeroCree) override;
  Ptr<IResultat> AjouterLiensAvecTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroRessource,
                                         int32_t& ANbLiensCrees, TypeOptionOperationTableau AOption) override;
  void SupprimerLien(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override;
  Ptr<IResultat> SupprimerLiensAvecTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroRessource,
                                           TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerTousLesLiens(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override;
  void SupprimerRelationsEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override;

  // --- protections ---
  Ptr<IResultat> AjouterProtectionsAuTableau(std::span<const uint32_t> ATableauRessources,
                                             std::span<const uint32_t> ATableauGroupes,
                                             std::span<const uint32_t> ATableauUsers,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverProtections(uint32_t ANumeroRessource, std::span<const uint32_t> ATableauGroupes,
                                    std::span<const uint32_t> ATableauUsers,
                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverProtectionsAuTableau(std::span<const uint32_t> ATableauRessources,
                                             std::span<const uint32_t> ATableauGroupes,
                                             std::span<const uint32_t> ATableauUsers,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverToutesLesProtections(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override;
  void SupprimerProtection(uint32_t ANumeroProtectionRessource) override;

  // --- logins and passwords ---
  void ModifierIdentifiantConnexion(uint32_t ANumeroRessource, const TypeLoginChiffre& AIdentifiant) override;
  void ModifierMotDePasse(uint32_t ANumeroRessource, const TypeMotDePasseChiffre& AMotDePasse,
                          bool AMasquerMDP) override;
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauRessources,
                                             const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau, int32_t ANbCaracteres,
                                                         TypeOptionOperationTableau AOption) override;

  // --- shared with the services of the kinds ---
  // The composition relation of a resource with itself; its number.
  uint32_t CreerRelationPropre(uint32_t ARessource);
  // ARessource1 made of ARessource2 (a TD or option holds nothing: 0); a
  // diploma kind with a teacher, or two parts, are refused.
  uint32_t AjouterRelation(uint32_t ARessource1, uint32_t ARessource2);
  // A TD or option put into a partition (both existing).
  void AjouterPartition(uint32_t ARessource, uint32_t APartition);
  // A TD or option taken out of its partition (others refused).
  void EnleverPartition(uint32_t ARessource);
  // The links of a teacher with its diplomas (of a class, TD or option with
  // its teachers) removed, with the teachers' modification right when there
  // are some; other kinds refused.
  void SupprimerRelationsProfesseurDiplome(uint32_t ARessource);
  // A new row of weekly quotas for teacher AProfesseur, with the table's
  // defaults for it (part of making a teacher: no right of its own); its
  // number.
  uint32_t CreerQuotitesProfesseur(uint32_t AProfesseur);
  // A new teacher's or class's default unavailable and wished places, on
  // every week (the base's parameters); nothing for the other kinds.
  void AppliquerIndisposParDefaut(uint32_t ARessource);
  // The resource's code and name copied into its composition relations.
  Ptr<IResultat> MettreAJourRelationsDeRessource(uint32_t ARessource, TypeOptionOperationTableau AOption);
  // Whether a resource of AGenre with the same name, first name and code
  // lies in partition ANumeroPartition (0: outside partitions); the first
  // found in ANumeroTrouve.
  bool ChercherHomonyme(TypeGenreRessource AGenre, const QString& ANom, uint32_t& ANumeroTrouve,
                        uint32_t ANumeroPartition, const QString& ACode, const QString& APrenom);
  // Raises the rights refusal unless the connected user may do AAction on
  // a resource of kind AGenre (groups: always).
  void ExigerDroitRessource(TypeGenreRessource AGenre, TypeActionRessource AAction);
  // The row of ARessource (EExceptionArticleInexistant when missing) after
  // the modification right of its stored kind.
  TypeRessource LireModifiable(uint32_t ARessource);
  // Raises the rights refusal when ARessource is a room protected against
  // the caller (the server's own work passes).
  void ExigerSalleNonProtegee(uint32_t ARessource);
  // The login row of a teacher (a room) for the web spaces; 0 when it has
  // none, and for the other kinds.
  uint32_t AuthentifiantDeRessource(uint32_t ARessource);
  // The link row between two parts, in either order; 0 when none. Both
  // must exist; the rights of SupprimerLien.
  uint32_t ChercherLien(uint32_t ARessource1, uint32_t ARessource2);

  // The source of the generated passwords' draws (the system's
  // cryptographic generator unless a test gives its own).
  void SetTirage(std::function<int32_t(int32_t)> ATirage) { FTirage = std::move(ATirage); }
  // Whether the bulk availability calls may read every element's rows before
  // their first write (on unless a test compares them with the elements
  // taken in turn), and how many took that way.
  void SetDisponibilitesEnDeuxTemps(bool AOui) { FDisponibilitesEnDeuxTemps = AOui; }
  int32_t AppelsDisponibilitesEnDeuxTemps() const { return FAppelsEnDeuxTemps; }

 protected:
  void DeclarerProxies() override;
  // Installs the bindings of LiaisonsDeclarees on ADescription.
  virtual void DeclarerSerialisateursArticles(IInfoServiceInvocable* ADescription);

 public:
  struct TGrilleDispo;  // the grid's figures of an availability request
  struct TDemandeDispo;  // what an availability request checked and read before its first write

 private:
  TXiClientServeur_* TableLiee(TypeTableRessource ATable) const;
  TXiClientServeur_* TableRessources() const;
  // Writes the row of ARessource that AModifier changes, in a transaction of
  // its own, when it changes.
  template <class F>
  void ModifierRangee(uint32_t ARessource, F&& AModifier);
  // A room protected against the connected user (the server's own work passes).
  bool SalleProtegeeContreAppelant(uint32_t ARessource);
  // AjouterUneDisponibilite (AAjout) or EnleverUneDisponibilite, and their
  // bulk forms (which read the grid once: AGrille).
  Ptr<IResultat> ModifierUneDisponibilite(bool AAjout, uint32_t ARessource, TypeGenreDisponibilite AGenre,
                                          const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour,
                                          int32_t APlaceJourDebut, int32_t APlaceJourFin,
                                          TypeResultatModificationDisponibilite& AResultat,
                                          const TGrilleDispo* AGrille = nullptr);
  // What ModifierUneDisponibilite checks and reads before it writes (the
  // grid's figures AGrille, or the base's): raises its refusals.
  void LireDemandeDispo(bool AAjout, uint32_t ARessource, TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
                        int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin,
                        const TGrilleDispo* AGrille, TDemandeDispo& ADemande);
  // The bulk form in two halves (every element's checks and rows read, then
  // every element's writes, in the array's order) when that gives the very
  // result, refusals, rows and writes of the elements taken in turn;
  // false, having written nothing, when it might not.
  bool ModifierDisponibilitesEnDeuxTemps(bool AAjout, std::span<const uint32_t> AOrdre, TypeGenreDisponibilite AGenre,
                                         const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour,
                                         int32_t APlaceJourDebut, int32_t APlaceJourFin, const TGrilleDispo& AGrille,
                                         int32_t& ANbTotalementTraites, int32_t& ANbProteges,
                                         TypeOptionOperationTableau AOption, Ptr<IResultat>& AResultat);
  Ptr<IResultat> ModifierDisponibilitesTableau(bool AAjout, std::span<const uint32_t> ATableauRessources,
                                               TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
                                               int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut,
                                               int32_t APlaceJourFin, int32_t& ANbTotalementTraites,
                                               int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
                                               TypeOptionOperationTableau AOption);
  // The steps of Supprimer, inside its transaction.
  void SupprimerRessource(uint32_t ARessource);
  // A class's archived grading rows (students, periods, modules) moved to a
  // new archived class made from AClasseLue; nothing when it has none.
  void ArchiverClasse(uint32_t AClasse, const TypeRessource& AClasseLue);
  // The archived classes of that key give their rows to the new class AClasse and go.
  void ReprendreClassesArchivees(uint32_t AClasse, TypeGenreRessource AGenre, const QString& ACode,
                                 const QString& ANom, const QString& APrenom);
  // ModifierNom (ANom) or ModifierCode (ACode).
  void RenommerRessource(uint32_t ARessource, const QString* ANom, const QString* ACode);
  // A protection for user copy ANumero adds nothing.
  bool ProtectionUtilisateurInutile(uint32_t ANumero);
  // One resource's protections (a transaction of its own).
  void AjouterProtections(uint32_t ARessource, std::span<const uint32_t> AGroupes, std::span<const uint32_t> AUsers);
  // The password's clear text checked against the policy, then written
  // through the logins' writer.
  void EcrireMotDePasse(uint32_t ARessource, const QString& AClair, bool AMasquerMDP);

  std::function<int32_t(int32_t)> FTirage;
  bool FDisponibilitesEnDeuxTemps = true;
  int32_t FAppelsEnDeuxTemps = 0;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceRessource();
void RetirerServiceRessource();

}  // namespace ks
