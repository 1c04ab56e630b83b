// The resources an import line names (teachers, groups, promotions, TD and
// options, rooms and room groups) by identifier, CAS login, code, name and
// first name, resolved to a resource of the base and created when the import
// may; the counters of room needs and the probes of resource-subject links
// that the checks of room changes and the teachers' import call.
//
// Contract, as for the reference records (ReferencesImport.h): lookups go
// through the resources table's indexes; a creation is one service call
// nested in the running import's transaction, and a creation that raises
// answers 0 with no created flag (the caller skips the resource). A resource
// found by name but bound to another CAS login or identifier is refused (0)
// rather than taken or changed. Everything created here is grey with a head
// count of 0; a room group created here stands for 2 rooms.
//
// Threads: the main thread, like the services.
#pragma once

#include <QString>
#include <cstdint>

#include "model/calendrier/Domaine.h"
#include "model/conteneurs/RessourcesEx.h"

namespace ks {

class TBaseXiKS;

// The colour of the groups, promotions, TD and options created here.
inline constexpr TColor cCouleurRessourceImportee = 0x808080;

// --- identifier lookups (no creation; 0 when none) ---

uint32_t ChercherProfesseurParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant);
uint32_t ChercherGroupeParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant);
uint32_t ChercherPromotionParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant);
uint32_t ChercherSalleParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant);
// TD first, then option.
uint32_t ChercherTDOuOptionParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant);
// Promotion first, then TD, then option.
uint32_t ChercherPromotionOuTDOptionParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant);
// Group first, then promotion, TD, option.
uint32_t ChercherRessourcePromotionParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant);

// --- teachers ---

// The teacher of ANom (with APrenom and ACode when given), created when
// ACreationAutorisee and none fits without guessing: a new namesake is
// flagged AHomonyme.
uint32_t ChercherOuCreerProfesseurParNom(TBaseXiKS& ABase, const QString& ANom, const QString& ACode,
                                         bool ACreationAutorisee, int32_t AApportAnnuel, const QString& APrenom,
                                         bool& AHomonyme, bool& AEstCree);
// Whether AProfesseur may stand for a line bearing ACAS and AIdentifiant:
// it exists, and where the line gives a login (or identifier) that a teacher
// bears or this one has one, this one's equals it.
bool ProfesseurAcceptable(TBaseXiKS& ABase, uint32_t AProfesseur, const QString& ACAS, const QString& AIdentifiant);
// By CAS login, then identifier, then name (ChercherOuCreerProfesseurParNom);
// a teacher found that is not acceptable gives 0.
uint32_t ChercherOuCreerProfesseur(TBaseXiKS& ABase, const QString& ACAS, const QString& AIdentifiant,
                                   bool ACreationAutorisee, int32_t AApportAnnuel, const QString& APrenom,
                                   const QString& ACode, const QString& ANom, bool& AHomonyme, bool& AEstCree);

// --- promotions, partitions, TD, options, groups ---

uint32_t ChercherPartition(TBaseXiKS& ABase, const QString& ANom, uint32_t APromotion);
uint32_t ChercherOuCreerPartition(TBaseXiKS& ABase, const QString& ANom, uint32_t APromotion, bool& AEstCree);
// A promotion (Classe) by name and code (the only one of the name when no
// code is given), or a TD or option of that name and code in partition
// APartition (0: none); created when none.
uint32_t ChercherOuCreerRessourcePromotionDeGenre(TBaseXiKS& ABase, TypeGenreRessource AGenre, const QString& ANom,
                                                  const QString& ACode, uint32_t APartition, bool& AEstCree);
// By genre: Classe the promotion; TD the promotion, its partition (created
// when missing) and the TD in it; Option the promotion and the option in the
// partition of that name when it exists (none is created). 0 for another
// genre or a missing name.
uint32_t ChercherOuCreerRessourcePromotion(TBaseXiKS& ABase, TypeGenreRessource AGenre, const QString& APromotion,
                                           const QString& ACodePromotion, const QString& APartition,
                                           const QString& APartie, const QString& ACodePartie, bool& ATDOptionCree,
                                           bool& APartitionCree, bool& APromotionCree);
// Without creation: the only promotion of that name, then (TD, option) the
// first of the genre named APartie in its partition APartition.
uint32_t ChercherTDOptionDansPartition(TBaseXiKS& ABase, TypeGenreRessource AGenre, const QString& APromotion,
                                       const QString& APartition, const QString& APartie);
uint32_t ChercherOuCreerGroupe(TBaseXiKS& ABase, const QString& ANom, const QString& ACode, bool& AEstCree);
// The link when ARessource already is a component of AGroupe; else the
// service adds it (AAjoute unless it raised) and 0 is answered.
uint32_t AjouterComposanteAuGroupe(TBaseXiKS& ABase, uint32_t AGroupe, uint32_t ARessource, bool& AAjoute);

// --- rooms ---

uint32_t ChercherOuCreerSalleParNom(TBaseXiKS& ABase, const QString& ANom, const QString& ACode, bool& AEstCree);
uint32_t ChercherOuCreerGroupeDeSalles(TBaseXiKS& ABase, const QString& ANom, const QString& ACode, bool& AEstCree);
// The room bearing AIdentifiant; else the room (or room group) of that name
// and code, found or created; a room found that bears another identifier
// gives 0.
uint32_t ChercherOuCreerSalle(TBaseXiKS& ABase, const QString& ANom, const QString& ACode, bool AGroupeDeSalles,
                              const QString& AIdentifiant, bool& AEstCree);
// The link when ASalle is in AGroupe; else the room attached (the group's
// NombreSalles raised first when it is full), AAttache unless the service
// raised, and 0 answered.
uint32_t RattacherSalleAuGroupe(TBaseXiKS& ABase, uint32_t AGroupe, uint32_t ASalle, bool& AAttache);
// The group of that name and code (found or created), the room attached to it.
uint32_t ChercherOuCreerGroupeDeSallesDeLaSalle(TBaseXiKS& ABase, uint32_t ASalle, const QString& ANomGroupe,
                                                const QString& ACodeGroupe, bool& AEstCree);

// --- counters (over the current articles of the tables' cursors, which stay) ---

// How many times the current course uses the current resource in one week
// of ADomaine at most.
int32_t NombreMaxRelationsCoursRessourceParSemaine(TBaseXiKS& ABase, const TypeDomaine& ADomaine);
// The room links of the current course whose room is AGroupe or in it.
int32_t NombreSallesDuCoursDansGroupe(TBaseXiKS& ABase, uint32_t AGroupe);
// The rooms in AGroupe, the group left out.
int32_t NombreSallesDuGroupe(TBaseXiKS& ABase, uint32_t AGroupe);
// The scan callback: for the current course, unless it is a father, raises
// AMaximum to NombreSallesDuCoursDansGroupe of the current resource; 0 (go on).
int32_t MaxSallesDuCoursCourant(TBaseXiKS& ABase, int32_t& AMaximum);
// For the current room group: the most of its rooms, of the rooms of it one
// of its courses (not fathers) holds, and of its courses at one place of one week.
int32_t NombreSallesNecessaires(TBaseXiKS& ABase);

// --- resource-subject probes ---

// The exact link (subject, genre, resource) made current when it exists;
// the cursor stays where it was otherwise.
bool RelationRessourceMatiereExiste(TBaseXiKS& ABase, uint32_t AMatiere, TypeGenreRessource AGenre,
                                    uint32_t ARessource);
// The same through the index by subject.
bool RelationRessourceMatiereExisteAvecGenre(TBaseXiKS& ABase, uint32_t AMatiere, TypeGenreRessource AGenre,
                                             uint32_t ARessource);
// The genre read from the resource; the cursor kept.
bool RelationRessourceMatiereExistePourRessource(TBaseXiKS& ABase, uint32_t AMatiere, uint32_t ARessource);

}  // namespace ks
