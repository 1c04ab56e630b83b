// The export of a planning base to the sibling school-records product: its
// 29 dBASE III tables "ZOL_*.dbf" (code page 850, formats/FichierDBase.h),
// built in memory as a collection of named streams, then written into a
// folder.
//
// Files, in their order: ZOL_ETAB, ZOL_MATIERE, ZOL_CIVILITE,
// ZOL_PROFESSEUR, ZOL_GROUPE, ZOL_CLASSE, ZOL_PARTITION, ZOL_PARTIE,
// ZOL_SALLE, ZOL_RELATIONRESSOURCE, ZOL_COURS, ZOL_RELATIONCOURS,
// ZOL_JOURFERIE, ZOL_CONSTANTE, ZOL_LIBELLEHEURE, ZOL_LIEU, ZOL_VILLE,
// ZOL_PAYS, ZOL_MUTUELLE, ZOL_COMPAGNIEASSURANCE,
// ZOL_RAISONNONCOTISATIONMUTUELLE, ZOL_ELEVE, ZOL_SITUATION,
// ZOL_PROFESSION, ZOL_RESPONSABLE, ZOL_LIENPARENTE, ZOL_RESPONSABLESELEVE,
// ZOL_RELATIONGROUPEELEVE, ZOL_RELATIONCLASSEELEVE (each ".dbf"). Their
// fields (name, type letter, width) are LayoutsVelmara's. A reference to a
// row is written as the row's Ident; numbers have no decimals; a date is
// "yyyymmdd", blank for 0; a field never set stays blank. Rows go in the
// order of their table's main index.
//
// What survives a crash: every file is built in memory first; the folder is
// touched only once all 29 are built. Each file is then written beside its
// name and renamed into place (QSaveFile), after the file already there, if
// any, was renamed ".bak" (an older ".bak" removed): a crash leaves each
// name holding its earlier file, its ".bak", or the new file whole, never a
// partial one. A writer refusal (EDBError) writes nothing.
//
// Threads: the main thread (the base is read as it stands).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "importexport/velmara/CoursVelmara.h"

namespace ks {

class TBaseXiKS;
struct ICollectionFluxImportExport;

// One field of a file: its name, its type letter ('C', 'N' or 'D') and width.
struct TChampVelmara {
  const char* Nom;
  char Type;
  int32_t Largeur;
};

// One file: its name and its fields in order (ZOL_ELEVE's "IG1".."IGn" stand
// at the place of the entry "IG*", as many as the base has groups).
struct TLayoutVelmara {
  const char* NomFichier;
  std::vector<TChampVelmara> Champs;
};

// The last date of the calendar: the last working day of week 52.
TDateTime DerniereDateAnnee(TBaseXiKS& ABase);

// The 29 files in their order.
const std::vector<TLayoutVelmara>& LayoutsVelmara();

// The grid's figures the time conversions need.
struct TGrilleVelmara {
  int32_t PlacesParJour = 0;
  int32_t PlacesParHeure = 0;
  int32_t PlacesSemaine = 0;  // the number of places of the week
  int32_t DebutGrille = 0;    // the minute the first hour label starts at
};

// The start label of the first slot ("hh:mm", or the labels' "hhhmm" and
// "hhh") as a minute of the day; 0 when it does not read as an hour of 0 to
// 23 and a minute of 0 to 59.
int32_t CalculerDebutGrille(const QString& ALibellePremiereHeure);
// 0 below 1 place, else ADuree x (60 div places an hour).
int64_t MinutesDeDuree(const TGrilleVelmara& AGrille, int32_t ADuree);
// 4294967295 for a place that is no place of the week (not placed); else
// (grid day) x 1440 + DebutGrille + (place in the day) x (60 div places an
// hour).
int64_t MinutesDePlace(const TGrilleVelmara& AGrille, int32_t APlace);

// The 29 files of ABase as named streams, in their order, for the period,
// weeks and prepared courses of AEtat (its lower date is ZOL_CONSTANTE's
// IMPDATE, its upper one picks a student's class). Raises EDBError when the
// writer refuses a declaration.
Ptr<ICollectionFluxImportExport> CreerFluxVelmara(TBaseXiKS& ABase, const TEtatExportVelmara& AEtat);

// Writes every stream of ACollection into ADossier under its name (see the
// header); raises EWriteError (nothing more written) on a refusal.
void EcrireFluxDansDossier(ICollectionFluxImportExport& ACollection, const QString& ADossier);

// CreerFluxVelmara then EcrireFluxDansDossier; false on any exception.
bool EcrireFichiersVelmara(TBaseXiKS& ABase, const QString& ADossier, const TEtatExportVelmara& AEtat);

// The period of an export: the lower date, whole, or the calendar's first
// when outside it; the upper date, whole, or the calendar's last when past
// it or before the lower one.
void PeriodeExportVelmara(TBaseXiKS& ABase, TDateTime ADateDebut, TDateTime ADateFin, TEtatExportVelmara& AEtat);

// The whole export into ADossier: the period, the weeks ADomaine, the courses
// prepared inside a simulation of the base (rolled back whatever happens, so
// the base ends as it was), the files built, then written. AGestionGroupe: 1
// drop the groups made, 2 keep them, 0 ask, which the server answers with
// the default (keep) and journals. AListeGroupes receives the groups made
// (the caller re-creates them for real to keep them); AConserverGroupes the
// choice. False, journalled ("Erreur lors de la génération des fichiers
// VELMARA."), when no file was written; the folder is then as it was unless
// the disk refused a file halfway (each file then whole, old or new).
bool ExporterVersVelmara(TBaseXiKS& ABase, const QString& ADossier, const TypeDomaine& ADomaine,
                         int32_t AGestionGroupe, TDateTime ADateDebut, TDateTime ADateFin,
                         TListeGroupesEtCompositions& AListeGroupes, bool& AConserverGroupes);
// ExporterVersVelmara on all 52 weeks up to the calendar's last date.
bool ExporterVersVelmaraDepuis(TBaseXiKS& ABase, const QString& ADossier, int32_t AGestionGroupe,
                               TListeGroupesEtCompositions& AListeGroupes, TDateTime ADateDebut);
// The same preparation, all weeks from ADateDebut, without a folder: the
// files as streams; nil when the writer refused.
Ptr<ICollectionFluxImportExport> ConstruireFluxVelmara(TBaseXiKS& ABase, TListeGroupesEtCompositions& AListeGroupes,
                                                       TDateTime ADateDebut);

}  // namespace ks
