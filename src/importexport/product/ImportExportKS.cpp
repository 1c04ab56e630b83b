/*
 * Gives the product's imports and exports what they share: typed access to the planning base, the
 * report texts, the log of reserved changes and the numbering of exported lines. The generic
 * engine knows a plain base, so each access goes through one checked conversion that raises when
 * the base is not a planning one. Initialising an import hands the table of report texts to the
 * engine; creations are then counted under the same entity names as the table's keys. The flag
 * that marks an automatic run is cleared when the fields are declared and read later, when a
 * change is logged.
 */
#include "importexport/product/ImportExportKS.h"

#include "importexport/engine/ChampsListes.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/services/DroitsServiceKS.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

// Each declaration gives a function named after the unit and the text, such as
// ImportExportKS_RS_BaseAbsente(), which the code below calls or whose address it stores. The
// detail text takes its arguments in this order: record, number, column, then who made the change.
// Changing the order or the kind of a placeholder means changing the Format call in
// JournaliserChangementReserve as well.
KS_CHAINE_RESSOURCE(ImportExportKS, BaseAbsente, "L'import ou l'export n'a pas de base de planning")
KS_CHAINE_RESSOURCE(ImportExportKS, ChangementReserve, "Modification réservée par import")
KS_CHAINE_RESSOURCE(ImportExportKS, ChangementReserveDetail, "%s n° %d : colonne %s modifiée (%s)")
KS_CHAINE_RESSOURCE(ImportExportKS, ParImportAutomatique, "import automatique")
KS_CHAINE_RESSOURCE(ImportExportKS, ParAdministrateur, "administrateur")

// The report texts of the product: one creation, several, one modification,
// several. The texts are the ones users and outside readers compare, quirks
// included ("Un calendrier a été ajoutée", "à été", "intenet", "liens ont
// entre"): leave them as they stand.
KS_CHAINE_RESSOURCE(ImportExportKS, MatiereCree, "Une matière a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, MatiereCrees, "%d matières ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, MatiereModif, "Une modification a été apportée sur une matière")
KS_CHAINE_RESSOURCE(ImportExportKS, MatiereModifs, "%d modifications ont été réalisées sur les matières")
KS_CHAINE_RESSOURCE(ImportExportKS, CursusCree, "Un cursus a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, CursusCrees, "%d cursus ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, CursusModif, "Une modification a été apportée sur un cursus")
KS_CHAINE_RESSOURCE(ImportExportKS, CursusModifs, "%d modifications ont été réalisées sur les cursus")
KS_CHAINE_RESSOURCE(ImportExportKS, ModuleCree, "Un module a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, ModuleCrees, "%d modules ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, ModuleModif, "Une modification a été apportée sur un module")
KS_CHAINE_RESSOURCE(ImportExportKS, ModuleModifs, "%d modifications ont été réalisées sur les modules")
KS_CHAINE_RESSOURCE(ImportExportKS, CalendrierCree, "Un calendrier a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, CalendrierCrees, "%d calendriers ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, PeriodeCree, "Une période de calendrier a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, PeriodeCrees, "%d périodes de calendrier ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, PeriodeModif, "Une période de calendrier a été modifiée")
KS_CHAINE_RESSOURCE(ImportExportKS, PeriodeModifs, "%d périodes de calendrier ont été modifiées")
KS_CHAINE_RESSOURCE(ImportExportKS, SalleCree, "Une salle a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, SalleCrees, "%d salles ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, SalleModif, "Une salle a été modifiée")
KS_CHAINE_RESSOURCE(ImportExportKS, SalleModifs, "%d salles ont été modifiées")
KS_CHAINE_RESSOURCE(ImportExportKS, GroupeSalleCree, "Un groupe de salles a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, GroupeSalleCrees, "%d groupes de salles ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, GroupeCree, "Un regroupement a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, GroupeCrees, "%d regroupements ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, GroupeModif, "Un regroupement a été modifié")
KS_CHAINE_RESSOURCE(ImportExportKS, GroupeModifs, "%d regroupements ont été modifiés")
KS_CHAINE_RESSOURCE(ImportExportKS, ComposanteCree, "Une composante de regroupement a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, ComposanteCrees, "%d composantes de regroupement ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, DiplomeCree, "Une promotion a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, DiplomeCrees, "%d promotions ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, DiplomeModif, "Une promotion a été modifiée")
KS_CHAINE_RESSOURCE(ImportExportKS, DiplomeModifs, "%d promotions ont été modifiées")
KS_CHAINE_RESSOURCE(ImportExportKS, TDCree, "Un TD a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, TDCrees, "%d TD ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, TDModif, "Un TD a été modifié")
KS_CHAINE_RESSOURCE(ImportExportKS, TDModifs, "%d TD ont été modifiés")
KS_CHAINE_RESSOURCE(ImportExportKS, OptionCree, "Une option a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, OptionCrees, "%d options ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, OptionModif, "Une option a été modifiée")
KS_CHAINE_RESSOURCE(ImportExportKS, OptionModifs, "%d options ont été modifiées")
KS_CHAINE_RESSOURCE(ImportExportKS, EleveCree, "Un étudiant a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, EleveCrees, "%d étudiants ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, EleveModif, "Une modification a été réalisée sur un étudiant")
KS_CHAINE_RESSOURCE(ImportExportKS, EleveModifs, "%d modifications ont été réalisées sur les étudiants")
KS_CHAINE_RESSOURCE(ImportExportKS, EleveHomonymeCree, "Un étudiant homonyme a été créé")
KS_CHAINE_RESSOURCE(ImportExportKS, EleveHomonymeCrees, "%d étudiants homonymes ont été créés")
KS_CHAINE_RESSOURCE(ImportExportKS, ProfesseurCree, "Un enseignant a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, ProfesseurCrees, "%d enseignants ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, ProfesseurModif, "Une modification a été réalisée sur un enseignant")
KS_CHAINE_RESSOURCE(ImportExportKS, ProfesseurModifs, "%d modifications ont été réalisées sur les enseignants")
KS_CHAINE_RESSOURCE(ImportExportKS, ProfHomonymeCree, "Un enseignant homonyme a été créé")
KS_CHAINE_RESSOURCE(ImportExportKS, ProfHomonymeCrees, "%d enseignants homonymes ont été créés")
KS_CHAINE_RESSOURCE(ImportExportKS, CoursCree, "Un cours a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, CoursCrees, "%d cours ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, CoursModif, "Un cours a été modifié")
KS_CHAINE_RESSOURCE(ImportExportKS, CoursModifs, "%d cours ont été modifiés")
KS_CHAINE_RESSOURCE(ImportExportKS, PartitionCree, "Une partition a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, PartitionCrees, "%d partitions ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, SiteCree, "Un site a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, SiteCrees, "%d sites ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, TypologieCoursCree, "Une typologie de cours a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, TypologieCoursCrees, "%d typologies de cours ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, CiviliteCree, "Une civilité a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, CiviliteCrees, "%d civilités ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, NationaliteCree, "Une nationalité a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, NationaliteCrees, "%d nationalités ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, LieuCree, "Un lieu a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, LieuCrees, "%d lieux ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, MauvaisNNICree, "Un numéro d'ordre a été ignoré car il existe déjà")
KS_CHAINE_RESSOURCE(ImportExportKS, MauvaisNNICrees, "%d numéros nationaux ont été ignorés car déjà existant")
KS_CHAINE_RESSOURCE(ImportExportKS, VilleCree, "Une ville a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, VilleCrees, "%d villes ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, ProvinceCree, "Une province a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, ProvinceCrees, "%d provinces ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, AdmissionCree, "Une modalité d'admission a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, AdmissionCrees, "%d modalités d'admission ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, PonderationCree, "Une pondération a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, PonderationCrees, "%d pondérations ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, FamilleCree, "Une famille a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, FamilleCrees, "%d familles ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, SousFamilleCree, "Une rubrique a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, SousFamilleCrees, "%d rubriques ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, LienTDOptionCree, "Un lien entre TD ou Option a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, LienTDOptionCrees, "%d liens ont entre TD et Options ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, PaysCree, "Un pays a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, PaysCrees, "%d pays ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, ParenteCree, "Un lien de parenté à été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, ParenteCrees, "%d liens de parenté ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, ProfessionCree, "Une profession a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, ProfessionCrees, "%d professions ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, SituationCree, "Une situation professionnelle a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, SituationCrees, "%d situations professionnelles ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, ResponsableCree, "Un parent a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, ResponsableCrees, "%d parents ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, ResponsableModif, "Une modification a été réalisée sur un parent")
KS_CHAINE_RESSOURCE(ImportExportKS, ResponsableModifs, "%d modifications ont été réalisées sur les parents")
KS_CHAINE_RESSOURCE(ImportExportKS, RespHomonymeCree, "Un parent homonyme a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, RespHomonymeCrees, "%d parents homonymes ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, MatierePersoCree, "Une personnalisation de matière a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, MatierePersoCrees, "%d personnalisations de matière ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, MatierePersoModif, "Une personnalisation de matière a été modifiée")
KS_CHAINE_RESSOURCE(ImportExportKS, MatierePersoModifs, "%d personnalisations de matière ont été modifiées")
KS_CHAINE_RESSOURCE(ImportExportKS, LogisticienCree, "Un appariteur a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, LogisticienCrees, "%d appariteurs ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, LogisticienModif, "Une modification a été réalisée sur un appariteur")
KS_CHAINE_RESSOURCE(ImportExportKS, LogisticienModifs, "%d modifications ont été réalisées sur les appariteurs")
KS_CHAINE_RESSOURCE(ImportExportKS, EntrepriseCree, "Une entreprise a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, EntrepriseCrees, "%d entreprises ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, EntrepriseModif, "Une entreprise a été modifiée")
KS_CHAINE_RESSOURCE(ImportExportKS, EntrepriseModifs, "%d entreprises ont été modifiées")
KS_CHAINE_RESSOURCE(ImportExportKS, StageCree, "Un stage a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, StageCrees, "%d stages ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, StageModif, "Un stage a été modifié")
KS_CHAINE_RESSOURCE(ImportExportKS, StageModifs, "%d stages ont été modifiés")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrStageCree, "Une ligne n'a pas pu être importée car l'étudiant n'existe pas dans la base")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrStageCrees, "%d lignes n'ont pas pu être importées car l'étudiant n'existe pas dans la base")
KS_CHAINE_RESSOURCE(ImportExportKS, MaitreDeStageCree, "Un maître de stage a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, MaitreDeStageCrees, "%d maîtres de stage ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, MaitreDeStageModif, "Un maître de stage a été modifié")
KS_CHAINE_RESSOURCE(ImportExportKS, MaitreDeStageModifs, "%d maîtres de stage ont été modifiés")
KS_CHAINE_RESSOURCE(ImportExportKS, ActiviteCree, "Un domaine professionnel a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, ActiviteCrees, "%d domaines professionnels ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, FonctionEntCree, "Une fonction en entreprise a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, FonctionEntCrees, "%d fonctions en entreprise ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, ProgressionCree, "Une progression a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, ProgressionCrees, "%d progressions ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, ContenuCree, "Un contenu de progression a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, ContenuCrees, "%d contenus de progression ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, ContenuModif, "Un contenu de progression a été modifié")
KS_CHAINE_RESSOURCE(ImportExportKS, ContenuModifs, "%d contenus de progression ont été modifiés")
KS_CHAINE_RESSOURCE(ImportExportKS, UrlCree, "Un lien intenet a été ajouté")
KS_CHAINE_RESSOURCE(ImportExportKS, UrlCrees, "%d liens intenet ont été ajoutés")
KS_CHAINE_RESSOURCE(ImportExportKS, CieAssCree, "Une compagnie d'assurance a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, CieAssCrees, "%d compagnies d'assurance ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, MutuelleCree, "Une mutuelle a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, MutuelleCrees, "%d mutuelles ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, RaisonNcCree, "Une raison de non cotisation à une mutuelle a été ajoutée")
KS_CHAINE_RESSOURCE(ImportExportKS, RaisonNcCrees, "%d raisons de non cotisation à une mutuelle ont été ajoutées")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrIdCASCree, "Une erreur pendant la création : Id CAS existe déjà")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrIdCASCrees, "%d erreurs pendant la création : Id CAS existe déjà")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrIdCASModif, "Une erreur en modification : Id CAS existe déjà")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrIdCASModifs, "%d erreurs en modification : Id CAS existe déjà")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrUidCree, "Une erreur pendant la création : Identifiant UID existe déjà")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrUidCrees, "%d erreurs pendant la création : Identifiants UID existent déjà")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrUidModif, "Une erreur en modification : Identifiant UID existe déjà")
KS_CHAINE_RESSOURCE(ImportExportKS, ErrUidModifs, "%d erreurs en modification : Identifiants UID existent déjà")

namespace {

// Ties each entity name to its texts in a fixed order: one creation, several creations, one
// modification, several modifications. The table holds the addresses of the text functions, not
// the texts, so nothing is fetched when it is built. Entries with two texts, such as "Site", leave
// the modification members at their defaults. The name is the key under which creations are
// counted, so it must match the counting calls letter for letter, as "Famille" and "SousFamille"
// do below; "Mauvais NNI" has a space. Some entries count refusals rather than creations:
// "ErrStage" uses the creation texts for lines whose student is unknown.
const TypeMessageRapportImport cMessagesRapportProduit[] = {
    {"Matiere", &ImportExportKS_RS_MatiereCree, &ImportExportKS_RS_MatiereCrees, &ImportExportKS_RS_MatiereModif,
     &ImportExportKS_RS_MatiereModifs},
    {"Cursus", &ImportExportKS_RS_CursusCree, &ImportExportKS_RS_CursusCrees, &ImportExportKS_RS_CursusModif,
     &ImportExportKS_RS_CursusModifs},
    {"Module", &ImportExportKS_RS_ModuleCree, &ImportExportKS_RS_ModuleCrees, &ImportExportKS_RS_ModuleModif,
     &ImportExportKS_RS_ModuleModifs},
    {"Calendrier", &ImportExportKS_RS_CalendrierCree, &ImportExportKS_RS_CalendrierCrees},
    {"Periode", &ImportExportKS_RS_PeriodeCree, &ImportExportKS_RS_PeriodeCrees, &ImportExportKS_RS_PeriodeModif,
     &ImportExportKS_RS_PeriodeModifs},
    {"Salle", &ImportExportKS_RS_SalleCree, &ImportExportKS_RS_SalleCrees, &ImportExportKS_RS_SalleModif,
     &ImportExportKS_RS_SalleModifs},
    {"GroupeSalle", &ImportExportKS_RS_GroupeSalleCree, &ImportExportKS_RS_GroupeSalleCrees},
    {"Groupe", &ImportExportKS_RS_GroupeCree, &ImportExportKS_RS_GroupeCrees, &ImportExportKS_RS_GroupeModif,
     &ImportExportKS_RS_GroupeModifs},
    {"Composante", &ImportExportKS_RS_ComposanteCree, &ImportExportKS_RS_ComposanteCrees},
    {"Diplome", &ImportExportKS_RS_DiplomeCree, &ImportExportKS_RS_DiplomeCrees, &ImportExportKS_RS_DiplomeModif,
     &ImportExportKS_RS_DiplomeModifs},
    {"TD", &ImportExportKS_RS_TDCree, &ImportExportKS_RS_TDCrees, &ImportExportKS_RS_TDModif,
     &ImportExportKS_RS_TDModifs},
    {"Option", &ImportExportKS_RS_OptionCree, &ImportExportKS_RS_OptionCrees, &ImportExportKS_RS_OptionModif,
     &ImportExportKS_RS_OptionModifs},
    {"Eleve", &ImportExportKS_RS_EleveCree, &ImportExportKS_RS_EleveCrees, &ImportExportKS_RS_EleveModif,
     &ImportExportKS_RS_EleveModifs},
    {"EleveHomonyme", &ImportExportKS_RS_EleveHomonymeCree, &ImportExportKS_RS_EleveHomonymeCrees},
    {"Professeur", &ImportExportKS_RS_ProfesseurCree, &ImportExportKS_RS_ProfesseurCrees, &ImportExportKS_RS_ProfesseurModif,
     &ImportExportKS_RS_ProfesseurModifs},
    {"ProfHomonyme", &ImportExportKS_RS_ProfHomonymeCree, &ImportExportKS_RS_ProfHomonymeCrees},
    {"Cours", &ImportExportKS_RS_CoursCree, &ImportExportKS_RS_CoursCrees, &ImportExportKS_RS_CoursModif,
     &ImportExportKS_RS_CoursModifs},
    {"Partition", &ImportExportKS_RS_PartitionCree, &ImportExportKS_RS_PartitionCrees},
    {"Site", &ImportExportKS_RS_SiteCree, &ImportExportKS_RS_SiteCrees},
    {"TypologieCours", &ImportExportKS_RS_TypologieCoursCree, &ImportExportKS_RS_TypologieCoursCrees},
    {"Civilite", &ImportExportKS_RS_CiviliteCree, &ImportExportKS_RS_CiviliteCrees},
    {"Nationalite", &ImportExportKS_RS_NationaliteCree, &ImportExportKS_RS_NationaliteCrees},
    {"Lieu", &ImportExportKS_RS_LieuCree, &ImportExportKS_RS_LieuCrees},
    {"Mauvais NNI", &ImportExportKS_RS_MauvaisNNICree, &ImportExportKS_RS_MauvaisNNICrees},
    {"Ville", &ImportExportKS_RS_VilleCree, &ImportExportKS_RS_VilleCrees},
    {"Province", &ImportExportKS_RS_ProvinceCree, &ImportExportKS_RS_ProvinceCrees},
    {"Admission", &ImportExportKS_RS_AdmissionCree, &ImportExportKS_RS_AdmissionCrees},
    {"Ponderation", &ImportExportKS_RS_PonderationCree, &ImportExportKS_RS_PonderationCrees},
    {"Famille", &ImportExportKS_RS_FamilleCree, &ImportExportKS_RS_FamilleCrees},
    {"SousFamille", &ImportExportKS_RS_SousFamilleCree, &ImportExportKS_RS_SousFamilleCrees},
    {"LienTDOption", &ImportExportKS_RS_LienTDOptionCree, &ImportExportKS_RS_LienTDOptionCrees},
    {"Pays", &ImportExportKS_RS_PaysCree, &ImportExportKS_RS_PaysCrees},
    {"Parente", &ImportExportKS_RS_ParenteCree, &ImportExportKS_RS_ParenteCrees},
    {"Profession", &ImportExportKS_RS_ProfessionCree, &ImportExportKS_RS_ProfessionCrees},
    {"Situation", &ImportExportKS_RS_SituationCree, &ImportExportKS_RS_SituationCrees},
    {"Responsable", &ImportExportKS_RS_ResponsableCree, &ImportExportKS_RS_ResponsableCrees, &ImportExportKS_RS_ResponsableModif,
     &ImportExportKS_RS_ResponsableModifs},
    {"RespHomonyme", &ImportExportKS_RS_RespHomonymeCree, &ImportExportKS_RS_RespHomonymeCrees},
    {"MatierePerso", &ImportExportKS_RS_MatierePersoCree, &ImportExportKS_RS_MatierePersoCrees, &ImportExportKS_RS_MatierePersoModif,
     &ImportExportKS_RS_MatierePersoModifs},
    {"Logisticien", &ImportExportKS_RS_LogisticienCree, &ImportExportKS_RS_LogisticienCrees, &ImportExportKS_RS_LogisticienModif,
     &ImportExportKS_RS_LogisticienModifs},
    {"Entreprise", &ImportExportKS_RS_EntrepriseCree, &ImportExportKS_RS_EntrepriseCrees, &ImportExportKS_RS_EntrepriseModif,
     &ImportExportKS_RS_EntrepriseModifs},
    {"Stage", &ImportExportKS_RS_StageCree, &ImportExportKS_RS_StageCrees, &ImportExportKS_RS_StageModif,
     &ImportExportKS_RS_StageModifs},
    {"ErrStage", &ImportExportKS_RS_ErrStageCree, &ImportExportKS_RS_ErrStageCrees},
    {"MaitreDeStage", &ImportExportKS_RS_MaitreDeStageCree, &ImportExportKS_RS_MaitreDeStageCrees, &ImportExportKS_RS_MaitreDeStageModif,
     &ImportExportKS_RS_MaitreDeStageModifs},
    {"Activite", &ImportExportKS_RS_ActiviteCree, &ImportExportKS_RS_ActiviteCrees},
    {"FonctionEnt", &ImportExportKS_RS_FonctionEntCree, &ImportExportKS_RS_FonctionEntCrees},
    {"Progression", &ImportExportKS_RS_ProgressionCree, &ImportExportKS_RS_ProgressionCrees},
    {"Contenu", &ImportExportKS_RS_ContenuCree, &ImportExportKS_RS_ContenuCrees, &ImportExportKS_RS_ContenuModif,
     &ImportExportKS_RS_ContenuModifs},
    {"Url", &ImportExportKS_RS_UrlCree, &ImportExportKS_RS_UrlCrees},
    {"CieAss", &ImportExportKS_RS_CieAssCree, &ImportExportKS_RS_CieAssCrees},
    {"Mutuelle", &ImportExportKS_RS_MutuelleCree, &ImportExportKS_RS_MutuelleCrees},
    {"RaisonNc", &ImportExportKS_RS_RaisonNcCree, &ImportExportKS_RS_RaisonNcCrees},
    {"ErrIdCAS", &ImportExportKS_RS_ErrIdCASCree, &ImportExportKS_RS_ErrIdCASCrees, &ImportExportKS_RS_ErrIdCASModif,
     &ImportExportKS_RS_ErrIdCASModifs},
    {"ErrUid", &ImportExportKS_RS_ErrUidCree, &ImportExportKS_RS_ErrUidCrees, &ImportExportKS_RS_ErrUidModif,
     &ImportExportKS_RS_ErrUidModifs},
};

// The one place where the engine's base becomes the product's. The reference returned is to the
// caller's own object: nothing is copied and ownership does not change, so it is valid only as
// long as that base is.
template <class B>
TBaseXiKS& BaseKS(TBaseXi* ABase) {
  // A dynamic_cast of a null pointer gives null, as does a base of another class, so the single
  // test below covers both an import without a base and one attached to the wrong kind.
  auto* base = dynamic_cast<TBaseXiKS*>(ABase);
  // Raising here lets every user of GetFXiBase work with a reference and do without a null test of
  // its own.
  if (!base) throw Exception(ImportExportKS_RS_BaseAbsente());
  return *base;
}

}  // namespace

// --- exports ---

TBaseXiKS& TExportKS::GetFXiBase() const { return BaseKS<TExportKS>(BaseXi()); }

// Declares no field: it only puts the export back in the state of a run started by hand. Code that
// marks an export as automatic has to do so after this call, otherwise the mark is lost.
void TExportKS::DeclarerChamps() { FSurExportAutomatique = false; }

// --- imports ---

TBaseXiKS& TImportKS::GetFXiBase() const { return BaseKS<TImportKS>(BaseXi()); }

// As for the exports, the import starts as one run by hand and the mark of an automatic run must
// be set afterwards. Here the flag has a visible effect: JournaliserChangementReserve reads it to
// say who made the change.
void TImportKS::DeclarerChamps() { FSurImportAutomatique = false; }

// Extends the engine's preparation of an import with the product's texts. A derived import that
// overrides this must call it, or its report goes without the table above.
void TImportKS::InitialiserImport(TCorrespondanceImport& ACorresp) {
  // The engine's own preparation runs first, so that the product's texts are given to a report
  // that it has already set up.
  TImportAvecRapport::InitialiserImport(ACorresp);
  // The table is a constant with static lifetime, so it stays valid however long the report refers
  // to it.
  InitialiserTexteRapport(cMessagesRapportProduit);
}

// Gives a view on the table, not a copy. The span stays valid for the whole run of the program and
// its size follows the table, so a new entry needs no change here.
std::span<const TypeMessageRapportImport> TImportKS::MessagesRapportProduit() { return cMessagesRapportProduit; }

// Asks the rights service at each call and keeps no answer, so a change of connected user or of
// rights is not hidden by an old result. Without a planning base it raises, through GetFXiBase,
// rather than answering false.
bool TImportKS::EstAdministrateur() const {
  TBaseXiKS& base = GetFXiBase();
  // The service is made for this one question and held by a temporary, which lasts until the end
  // of the full expression, long enough for the call. It is given both the connected user and the
  // base, as the rights are asked for that pair.
  return Nouveau<TDroitsServiceKS>(base.GestionUtilisateurConnecte(), &base)->EstAdministrateurServeur();
}

// Leaves a trace of a change to a column that is reserved, one event per call. It writes which
// record and which column changed, but neither the old nor the new value. It decides nothing about
// whether the change is allowed: the caller has settled that before calling.
void TImportKS::JournaliserChangementReserve(const QString& AEnregistrement, uint32_t ANumero,
                                             const QString& AColonne) const {
  Ptr<IJournauxEvenements> journaux;
  // The journal is an optional extension. When none is registered, or the one found is nil, the
  // method returns without a word and the import goes on, so a missing journal never stops an
  // import.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) || !journaux) return;
  // The flag alone chooses the wording: a run that is not automatic is written as the
  // administrator's, and EstAdministrateur is not consulted here.
  const QString qui = FSurImportAutomatique ? ImportExportKS_RS_ParImportAutomatique()
                                            : ImportExportKS_RS_ParAdministrateur();
  // With AEnregistrement "Eleve", number 12, column "NOM" and an automatic run, the detail reads
  // "Eleve n° 12 : colonne NOM modifiée (import automatique)". The number is converted to a signed
  // integer because the text formats it with %d.
  journaux->EcrireEvenementJournaux(QStringLiteral("Import"), RS_PrioriteInfo(), ImportExportKS_RS_ChangementReserve(),
                                    Format(ImportExportKS_RS_ChangementReserveDetail(), AEnregistrement,
                                           int32_t(ANumero), AColonne, qui),
                                    1);
}

// --- adapters ---

TProcedureEnumeration CompteurEnumeration(int32_t& ACompteur) {
  // Turns a plain counter into an enumeration callback, which ignores what is enumerated and only
  // counts the calls. The counter is captured by reference, so it must outlive the function
  // returned. It is not set to zero here: the caller does that, or lets several enumerations add
  // up in the same counter.
  return [&ACompteur]() -> int32_t {
    ++ACompteur;
    // The answer is the same for every element, so the count never influences the enumeration.
    return 0;
  };
}

KS_CLASSE_DEFINIE(TExportKS)
KS_CLASSE_DEFINIE(TImportKS)

QString TexteNumeroLigne(int32_t ANumero, int32_t ASousLigne, bool AUneParLigne) {
  const QString numero = QString::number(ANumero);
  if (!AUneParLigne) return numero;
  return numero + u'.' + QString::number(ASousLigne).rightJustified(3, u'0');
}

// Moves the pair of counters to the next exported line and answers true when a new main number
// begins, false when only the sub-line moves. The caller keeps both counters between calls and
// starts with the main one at 0 and the sub-line at 1. For a record of 3 lines, with AParLigne,
// the successive pairs are 1/1, 1/2, 1/3, then 2/1, and the answers true, false, false, true.
bool AvancerLigneExport(int32_t& ACompteur, int32_t& ASousLigne, bool AParLigne, int32_t ANombreLignes) {
  if (ACompteur < 1) {
    ACompteur = 1;
    return true;
  }
  if (AParLigne) {
    // The sub-line is advanced before it is compared, so ANombreLignes is the last sub-line used.
    // It must be the count of the record being written, not of the next one. With a count of 1 or
    // less the test fails at once and each call moves to a new number.
    if (++ASousLigne <= ANombreLignes) return false;
    // Going past the last sub-line starts the next record at 1, and control falls through to the
    // main counter.
    ASousLigne = 1;
  }
  // Reached in two cases: when there are no sub-lines, so that every call takes a new number, and
  // when the sub-lines of the current record are used up.
  ++ACompteur;
  return true;
}

// Passes to the report what a family field created while it was importing. The field is only read
// and its counts are not cleared, so call this once per field and per import, after the last line:
// a second call would pass the same figures again.
void TImportKS::CompterCreationsFamilles(const TChampImportFamille& AChamp) {
  // The two counts are tested separately, since a new sub-family can belong to a family that
  // already existed. With 0 families and 3 sub-families, only the "SousFamille" entry receives
  // anything, and a count of zero adds no entry.
  if (AChamp.NbCreationFamille() > 0) AjouterCreationEntite(QStringLiteral("Famille"), false, AChamp.NbCreationFamille());
  // The key says "SousFamille" but the text shown to users speaks of "rubriques", so 3 creations
  // are reported as "3 rubriques ont été ajoutées".
  if (AChamp.NbCreationSousFamille() > 0)
    AjouterCreationEntite(QStringLiteral("SousFamille"), false, AChamp.NbCreationSousFamille());
}

}  // namespace ks
