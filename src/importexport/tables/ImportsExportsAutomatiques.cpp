/*
 * Runs one kind of text export or import from the settings kept in the base. Each Lancer function
 * reads the settings, decides whether the kind is due, checks the place and file, then hands over
 * to its Executer function, which loads the format, drives the engine and returns success.
 * Outcomes go to the journals, and the import side also keeps history rows that a later unforced
 * run consults to skip a file it has already taken. The format, ownership and date helpers serve
 * both the decision and the run, so what one step records is what another compares.
 */
#include "importexport/tables/ImportsExportsAutomatiques.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "core/application/Progression.h"
#include "core/diagnostics/Journaux.h"
#include "core/options/Proprietes.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/ImportExport.h"
#include "importexport/engine/ViewsImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/product/RapportImport.h"
#include "database/base/ParametresBase.h"
#include "importexport/tables/JournauxImport.h"
#include "importexport/tables/RegistreTables.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_SourceImportAuto.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableCP_RapportDImport.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

// Each entry is read through a generated function such as RunAuto_RS_Succes(). Those holding %s
// are filled by Format in argument order: ChampInconnu, for one, takes the column, then the field,
// then the table, so a reworded text must keep that order.
KS_CHAINE_RESSOURCE(RunAuto, Succes, "Succès de l'opération")
KS_CHAINE_RESSOURCE(RunAuto, Echec, "Echec de l'opération")
KS_CHAINE_RESSOURCE(RunAuto, TitreExport, "Export automatique")
KS_CHAINE_RESSOURCE(RunAuto, TitreExportTable, "Export automatique : %s")
KS_CHAINE_RESSOURCE(RunAuto, TitreImport, "Import automatique")
KS_CHAINE_RESSOURCE(RunAuto, TitreImportTable, "Import automatique : %s")
KS_CHAINE_RESSOURCE(RunAuto, LectureParametres, "Lecture parametres impossible")
KS_CHAINE_RESSOURCE(RunAuto, HoraireExport, "Horaire d'export incohérent")
KS_CHAINE_RESSOURCE(RunAuto, HoraireImport, "Horaire d'import incohérent")
KS_CHAINE_RESSOURCE(RunAuto, RepertoireExport, "Répertoire d'export introuvable")
KS_CHAINE_RESSOURCE(RunAuto, RepertoireImport, "Répertoire d'import introuvable")
KS_CHAINE_RESSOURCE(RunAuto, DejaTraite, "Fichier déjà traité")
KS_CHAINE_RESSOURCE(RunAuto, HorsRacines, "Emplacement hors des dossiers des tâches automatiques : %s")
KS_CHAINE_RESSOURCE(RunAuto, FichierNonSur, "Fichier refusé (il doit appartenir au compte du serveur et n'être modifiable que par lui) : %s")
KS_CHAINE_RESSOURCE(RunAuto, FormatIllisible, "Format illisible (%s) : %s")
KS_CHAINE_RESSOURCE(RunAuto, ChampObligatoire, "Le champ obligatoire %s n'est pas spécifié")
KS_CHAINE_RESSOURCE(RunAuto, ChampInconnu, "La colonne %s du format désigne le champ %s, que la table %s n'a pas")
KS_CHAINE_RESSOURCE(RunAuto, TableNonOfferte, "Table non proposée : %s")

const QString cCategorieExportAuto = QStringLiteral("Export");
const QString cCategorieImportAuto = QStringLiteral("Import");

namespace {

// Sought only when the settings name no format. If the default file does not exist either, the run
// goes on with the table's own choices and nothing is journalled about it.
const QString kFormatExportParDefaut = QStringLiteral("DefautExportAuto.xml");
const QString kFormatImportParDefaut = QStringLiteral("DefautImportAuto.xml");

// The folder part of a path (with its final "/") and its name part.
QString DossierDe(const QString& AChemin) {
  // With "/a/b.txt" the last bar is at 2, so this gives "/a/" and NomDe gives "b.txt". Without a
  // bar the folder is empty and NomDe returns the whole text, because -1 + 1 is 0. Joining the two
  // parts always restores the path.
  const qsizetype barre = AChemin.lastIndexOf(u'/');
  return barre < 0 ? QString() : AChemin.left(barre + 1);
}
QString NomDe(const QString& AChemin) { return AChemin.mid(AChemin.lastIndexOf(u'/') + 1); }

// Accepts a single path component only, so that joining it to a folder cannot lead out of that
// folder. "a.b" passes; an empty name, ".", ".." or a name holding a slash, a backslash or a null
// character does not.
bool NomNu(const QString& ANom) {
  return !ANom.isEmpty() && ANom != QStringLiteral(".") && ANom != QStringLiteral("..") && !ANom.contains(u'/') &&
         !ANom.contains(u'\\') && !ANom.contains(QChar(0));
}


// The table label of a reference name in a registry list ("" when none).
QString LibelleRegistre(const std::vector<TypeTableRegistre>& ATables, const QString& ANomRef) {
  for (const TypeTableRegistre& table : ATables)
    if (table.NomRef == ANomRef) return table.Libelle;
  // A table absent from the registry list is shown under its reference name, so titles and history
  // rows still have a label.
  return ANomRef;
}

}  // namespace

// --- shared ---------------------------------------------------------------------------------

QString TexteEchecRunAuto(const QString& ACause, bool APourMessage) {
  // An empty ACause leaves the text ending with the colon; the Lancer functions pass one when they
  // journal an exception.
  return RunAuto_RS_Echec() + (APourMessage ? QStringLiteral(": ") : QStringLiteral(":")) + ACause;
}

void JournaliserRunAuto(const QString& ACategorie, bool AReussi, const QString& ATitre, const QString& ATexte) {
  JournaliserTache(ACategorie, AReussi ? RS_PrioriteInfo() : RS_PrioriteErreur(), ATitre, ATexte, 1);
}

// This label is also the key of the history rows: EnregistrerSourceImportAuto writes it and
// FichierDejaImporte searches by it. Changing a registry label therefore cuts a kind off from its
// earlier rows, and its last file counts as new again.
QString LibelleImportAutomatique(TypeImportAsciiAutomatique AType) {
  return LibelleRegistre(TablesImportRegistre(), NomRefImportAutomatique(AType));
}

QString LibelleExportAutomatique(TypeExportAsciiAutomatique AType) {
  return LibelleRegistre(TablesExportRegistre(), NomRefExportAutomatique(AType));
}

QStringList RacinesRunAuto(TBaseXiKS& ABase, TypeRacineTacheAuto AGenre) {
  // Every set of a base shares its persistence: the base's file.
  TParametresBase* jeu = ABase.Parametres(TypeParametresKS::pkImportTexte);
  // The import set stands in for both kinds of root, since only its persistence is used. When the
  // base has no such set, a null persistence is passed on.
  return RacinesTacheAuto(AGenre, jeu ? jeu->Persistance() : nullptr);
}

// lstat looks at the link itself, so a symbolic link fails S_ISREG even when its target would
// qualify. Mode 0644 is accepted; 0664 is refused because the group write bit remains after the
// mask. A file that cannot be examined counts as refused.
bool FichierDuCompteServeur(const QString& AChemin) {
  struct stat etat {};
  if (::lstat(QFile::encodeName(AChemin).constData(), &etat) != 0) return false;
  return S_ISREG(etat.st_mode) && etat.st_uid == ::geteuid() && (etat.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Zero stands for "no date". FichierDejaImporte then treats the file as not yet imported, while
// EnregistrerSourceImportAuto puts the current time in its place.
TDateTime DateFichierImportAuto(const QString& AChemin) {
  struct stat etat {};
  // The integer division drops what is below the millisecond: 123456789 ns becomes 123, then
  // 123000000 ns.
  if (::stat(QFile::encodeName(AChemin).constData(), &etat) != 0) return TDateTime(0);
  // To the millisecond, truncated: what is recorded is what is compared.
  return DateLocaleFichier(int64_t(etat.st_mtim.tv_sec), int64_t(etat.st_mtim.tv_nsec / 1000000) * 1000000);
}

namespace {

// The format file of a run: ANom, or ADefaut in ADossierDefaut when empty;
// refused (ACause) outside ARacines or when not the server's own. "" with no
// cause: none to read.
QString FormatDuRun(const QString& ANom, const QString& ADossierDefaut, const QString& ADefaut,
                    const QStringList& ARacines, QString& ACause) {
  // A bare name (the sets' defaults are) lies beside the output or import
  // file, as the default does, never in the process's current folder.
  const bool nu = !ANom.contains(u'/');
  // The folder is joined by plain concatenation, so it must carry its final "/". With "/srv/imp/"
  // as folder, an empty name gives "/srv/imp/" plus the default name, "f.xml" gives
  // "/srv/imp/f.xml", and "/srv/fmt/f.xml" is kept as it is.
  const QString chemin = ANom.isEmpty() ? ADossierDefaut + ADefaut : (nu ? ADossierDefaut + ANom : ANom);
  // An empty name counts as bare too. Without a folder the path would be relative, so no format is
  // used and no cause is given.
  if (nu && ADossierDefaut.isEmpty()) return {};
  // The roots are checked before existence, so a path outside them is refused whether or not a
  // file is there.
  if (!RepertoireSousRacines(DossierDe(chemin), ARacines)) {
    ACause = Format(RunAuto_RS_HorsRacines(), chemin);
    return {};
  }
  // A format that is named but absent is not a failure: the caller receives an empty path without
  // a cause and uses the defaults.
  if (!QFileInfo::exists(chemin)) return {};
  if (!FichierDuCompteServeur(chemin)) {
    ACause = Format(RunAuto_RS_FichierNonSur(), chemin);
    return {};
  }
  return chemin;
}

void JournaliserStatutFormat(const QString& ACategorie, const QString& ATitre, const QString& AChemin,
                             const Ptr<TErreurStatut>& AStatut) {
  // A null status means there is nothing to report. Otherwise the message is journalled and the
  // caller carries on, as nothing is thrown here.
  if (AStatut) JournaliserRunAuto(ACategorie, false, ATitre, Format(RunAuto_RS_FormatIllisible(), AChemin, AStatut->GetMessage()));
}

}  // namespace

bool VerifierCorrespondanceRunAuto(TImportExportSauvegardeFormat& AFormat, TViewImportBase& AVueBase,
                                   TCorrespondanceImport& ACorrespondance, const QString& ATitre, QString& ACause) {
  // Two passes with different weight follow: the first only journals unknown fields, the second
  // alone decides the result. Without an active table the answer is false and ACause is left as it
  // was.
  TImportExport* table = AVueBase.Table();
  if (!table) return false;
  // Columns of the format naming a field the table lacks: journalled.
  TypeValeurProp groupe;
  // The format keeps its columns in a group named after the table's reference name. When that
  // group is missing or is not a property set, the first pass is skipped.
  if (AFormat.Proprietes().TrouverValeur(AVueBase.GetNomRefTableCourante(), groupe) &&
      groupe.TypeProp == TypeTypeProp::tvProprietes) {
    for (int32_t i = 0; i < groupe.VProprietes->NbProprietes(); ++i) {
      QString colonne;
      TypeValeurProp valeur;
      groupe.VProprietes->GetPropNumero(i, colonne, valeur);
      if (valeur.TypeProp != TypeTypeProp::tvString) continue;
      const QString champ = QString(valeur);
      // An empty value is a column left unmapped, which is not reported; only a name that the
      // table cannot resolve is.
      if (!champ.isEmpty() && !table->ChercherChampParNomRef(champ))
        JournaliserRunAuto(cCategorieImportAuto, false, ATitre,
                           Format(RunAuto_RS_ChampInconnu(), colonne, champ, AVueBase.GetNomRefTableCourante()));
    }
  }
  // An unmapped required field fails the run, named.
  QString manquant;
  // The callback keeps the first missing required field and ignores later ones, so the cause names
  // a single field. It prefers the label shown by the view and falls back to the field's own name
  // when the view has none.
  const bool valide = table->ValiderCorrespondance(
      ACorrespondance, [&](TypeCodeValidationImportExport ACode, TObject* AEmetteur, const EExceptionImportExport*, int32_t,
                           const QStringList&) {
        auto* champ = dynamic_cast<TChampImportExport*>(AEmetteur);
        if (ACode != CIE_ChampObligatoireAbsent || !champ || !manquant.isEmpty()) return;
        manquant = AVueBase.ViewTable() ? AVueBase.ViewTable()->GetLibelleChampParNom(champ->GetPath(), false) : QString();
        if (manquant.isEmpty()) manquant = champ->Nom();
      });
  if (!valide) ACause = Format(RunAuto_RS_ChampObligatoire(), manquant);
  return valide;
}

Ptr<IServiceSourceImportAuto> ServiceSourceImportAuto(TBaseXiKS& ABase) {
  try {
    // The exception is turned into a null pointer, so callers test the result instead of catching.
    return ServiceDeBase<IServiceSourceImportAuto>(ABase);
  } catch (const Exception&) {
    return nullptr;
  }
}

// Every doubt answers false: no table, no earlier success, an unreadable row or an unreadable date
// all let the import go ahead. Only the latest success is compared, so after importing A, then B,
// for the same kind, A would be taken again.
bool FichierDejaImporte(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, const QString& AChemin) {
  TXiSourceImportAuto* sources = ABase.XiSourceImportAuto();
  if (!sources) return false;
  const uint32_t derniere = sources->DerniereSourceSansErreur(LibelleImportAutomatique(AType));
  if (derniere == 0) return false;
  TypeSourceImportAuto ligne;
  try {
    ligne = sources->Lire(derniere);
  } catch (const Exception&) {
    return false;
  }
  // The row stores name and folder apart, split by the same two helpers, so a different spelling
  // of the same path counts as another file.
  if (ligne.NomFichier != NomDe(AChemin) || ligne.CheminFichier != DossierDe(AChemin)) return false;
  const TDateTime date = DateFichierImportAuto(AChemin);
  // Exact equality of doubles is workable because both sides come from DateFichierImportAuto,
  // already truncated. Zero is excluded so that an unreadable date matches nothing.
  return double(date) != 0 && double(date) == double(ligne.DateModifFichier);
}

void EnregistrerSourceImportAuto(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, bool ASansErreur,
                                 int32_t ALignesOK, const QString& ACauseErreur, const QString& AChemin) {
  try {
    Ptr<IServiceSourceImportAuto> service = ServiceSourceImportAuto(ABase);
    if (!service) return;
    TDateTime date = DateFichierImportAuto(AChemin);
    const TDateTime maintenant = Now();
    if (double(date) == 0) date = maintenant;
    const QString libelle = LibelleImportAutomatique(AType);
    uint32_t cree = 0;
    service->Creer(libelle, maintenant, ASansErreur, ALignesOK, ACauseErreur, DossierDe(AChemin), NomDe(AChemin), date,
                   TypeProduitsMessage{TypeProduitQuarnSolvane::PQS_KS}, cree);
    // Dates count in days, so 1.0 is one day: at 45000.5 the limit is 44999.5, and the row just
    // created stays. A failed run purges nothing, which leaves the last success available for
    // comparison.
    if (ASansErreur) service->SupprimerAnciennes(libelle, TDateTime(double(maintenant) - 1.0));
  } catch (const Exception&) {
    // The history is a help, never a reason for the run to fail.
  }
}

// --- the text export -------------------------------------------------------------------

bool ExecuterExportAutomatique(TBaseXiKS& ABase, TypeExportAsciiAutomatique AType, IParametresExportTexte& AParametres,
                               const TypeInteractionRunAuto& AInteraction) {
  auto vueBase = CreerViewBase<TViewExportBaseKS>(&ABase, true);
  TViewExportCibleKS vueCible;
  TImportExportSauvegardeFormat format;
  bool reussi = false;
  // A provisional title from the registry, so that a failure while activating the table can still
  // be journalled under a name. The view's own label replaces it once the table is active.
  QString titre = Format(RunAuto_RS_TitreExportTable(), LibelleExportAutomatique(AType));
  try {
    if (vueBase->SetTableActivePourExportAutomatique(AType)) {
      titre = Format(RunAuto_RS_TitreExportTable(), vueBase->ViewTable()->Libelle());
      const QString dossier = AParametres.GetRepertoire(AType);
      const QStringList racines = RacinesRunAuto(ABase, TypeRacineTacheAuto::Export);
      QString cause;
      const QString cheminFormat =
          FormatDuRun(AParametres.GetNomFormat(AType), dossier, kFormatExportParDefaut, racines, cause);
      // A refused format stops the export by exception, which the handler below journals and
      // passes on. The import instead returns its cause to the caller.
      if (!cause.isEmpty()) throw Exception(cause);
      if (!cheminFormat.isEmpty()) {
        JournaliserStatutFormat(cCategorieExportAuto, titre, cheminFormat,
                                format.LireLesParametresDExport(cheminFormat, vueBase.get(), true, &vueCible));
      } else {
        // No format: the table's default choice of fields.
        vueBase->LireOptions(TProprietes());
      }
      // Needs both the table's active options and the format's option, so it must come after the
      // format has been read into the two views.
      if (vueBase->GetOptionsActivesTableCourante().Contient(TypeOptionsExport::toeChampsCapValey) &&
          vueCible.OptionsFormat().ExportCapValley) {
        vueCible.InitialiserCapValley(true);
      }
      const QString nom = AParametres.GetNomFichier(AType) + AParametres.GetExtension(AType);
      // The check covers name and extension together, since either could hold a separator. It
      // comes before the path is built and before a file is created.
      if (!NomNu(nom)) throw Exception(Format(RunAuto_RS_HorsRacines(), dossier + nom));
      const QString cible = QDir(dossier).filePath(nom);
      Ptr<IProgression> progression = AInteraction.CreerProgression ? AInteraction.CreerProgression(titre) : nullptr;
      // Written beside, renamed once whole: a failed export leaves the previous file.
      const QString provisoire = cible + QStringLiteral(".tmp");
      {
        TFileStream flux(provisoire, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfExclusif);
        std::unique_ptr<TCibleExport> cibleExport = vueCible.InitCibleExport(flux, *vueBase->ViewTable(), false);
        std::unique_ptr<TCorrespondanceExport> correspondance = vueBase->CreerCorrespondanceExport();
        auto* export_ = dynamic_cast<TExport*>(vueBase->Table());
        if (cibleExport && correspondance && export_) {
          export_->LancerExport(*cibleExport, *correspondance, {}, progression.get());
          // The export target writes to the stream, so it is destroyed while the stream is still
          // open and before the flush. The rename happens only if the flush succeeded.
          cibleExport.reset();
          reussi = flux.Flush() && flux.RemplacerFichier(cible);
        }
      }
      // The stream's block has ended by now, so the temporary file is closed before it is removed.
      if (!reussi) QFile::remove(provisoire);
      else SynchroniserDossier(dossier);
    }
  } catch (...) {
    JournaliserRunAuto(cCategorieExportAuto, false, titre, RunAuto_RS_Echec());
    throw;
  }
  JournaliserRunAuto(cCategorieExportAuto, reussi, titre, reussi ? RunAuto_RS_Succes() : RunAuto_RS_Echec());
  return reussi;
}

void LancerExportAutomatique(TBaseXiKS& ABase, TypeExportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence,
                             bool AForcer, const TypeInteractionRunAuto& AInteraction) {
  Ptr<IParametresExportTexte> parametres;
  bool actif = false;
  TypeFrequenceImportExport frequence{};
  try {
    // A set that is missing or lacks the interface gives null, and is treated like settings that
    // cannot be read: journalled, then a plain return with nothing thrown.
    parametres = Supports<IParametresExportTexte>(ABase.Parametres(TypeParametresKS::pkExportTexte));
    if (!parametres) throw Exception(RunAuto_RS_LectureParametres());
    actif = parametres->GetActif(AType);
    frequence = parametres->GetFrequence(AType);
  } catch (const Exception&) {
    JournaliserRunAuto(cCategorieExportAuto, false, RunAuto_RS_TitreExport(), TexteEchecRunAuto(RunAuto_RS_LectureParametres(), false));
    return;
  }
  // A kind that is inactive or set to another frequency is not an error, so it leaves no journal
  // entry. Forcing ignores both settings.
  if (!AForcer && (!actif || frequence != AFrequence)) return;
  // Failure is assumed until the export reports success, so every refusal below only has to set
  // its cause.
  bool echec = true;
  QString cause;
  try {
    const QString dossier = parametres->GetRepertoire(AType);
    if (!AForcer && !FrequenceProgrammee(AFrequence)) {
      cause = RunAuto_RS_HoraireExport();
    } else if (!RepertoireSousRacines(dossier, RacinesRunAuto(ABase, TypeRacineTacheAuto::Export))) {
      cause = Format(RunAuto_RS_HorsRacines(), dossier);
    } else if (!QFileInfo(dossier).isDir()) {
      cause = RunAuto_RS_RepertoireExport();
    } else {
      // On a plain failure the export has already journalled under the table's title and cause
      // stays empty; the general entry further down is added to it.
      echec = !ExecuterExportAutomatique(ABase, AType, *parametres, AInteraction);
    }
  } catch (const Exception&) {
    // The error sink is not called on this path: a forced run's caller learns of the failure from
    // the exception itself.
    JournaliserRunAuto(cCategorieExportAuto, false, RunAuto_RS_TitreExport(), TexteEchecRunAuto(QString(), false));
    throw;
  }
  if (echec) {
    if (AForcer && AInteraction.AfficherErreur) AInteraction.AfficherErreur(TexteEchecRunAuto(cause, true));
    JournaliserRunAuto(cCategorieExportAuto, false, RunAuto_RS_TitreExport(), TexteEchecRunAuto(cause, false));
  }
}

// --- the text import -------------------------------------------------------------------

bool ExecuterImportAutomatique(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, IParametresImportTexte& AParametres,
                               int32_t& ALignesOK, QString* ACause, const TypeInteractionRunAuto& AInteraction) {
  // Cleared first, so the caller reads 0 for each outcome in which the engine did not run to its
  // end.
  ALignesOK = 0;
  auto vueBase = CreerViewBase<TViewImportBaseKS>(&ABase, true);
  TViewImportSimulationKS vueSimulation(TypeSourceImport::tsiTexteAvecSeparateur);
  TImportExportSauvegardeFormat format;
  // Receives the mapping stored in the format. It stays empty when no format is read, and then no
  // column is associated below.
  TCorrespondanceImport sauvee(false);
  bool reussi = false;
  QString titre = Format(RunAuto_RS_TitreImportTable(), LibelleImportAutomatique(AType));
  QString cause;
  try {
    if (!vueBase->SetTableActivePourImportAutomatique(AType)) {
      cause = Format(RunAuto_RS_TableNonOfferte(), LibelleImportAutomatique(AType));
    } else {
      titre = Format(RunAuto_RS_TitreImportTable(), vueBase->ViewTable()->Libelle());
      // For imports this setting holds the whole path of the file, not just a folder, hence the
      // use of DossierDe and NomDe on it.
      const QString fichier = AParametres.GetRepertoire(AType);
      const QStringList racines = RacinesRunAuto(ABase, TypeRacineTacheAuto::Import);
      const QString cheminFormat =
          FormatDuRun(AParametres.GetNomFormat(AType), DossierDe(fichier), kFormatImportParDefaut, racines, cause);
      if (cause.isEmpty()) {
        if (!cheminFormat.isEmpty())
          JournaliserStatutFormat(cCategorieImportAuto, titre, cheminFormat,
                                  format.LireLesParametresDImport(cheminFormat, vueBase.get(), true, &sauvee, &vueSimulation));
        Ptr<IProgression> progression = AInteraction.CreerProgression ? AInteraction.CreerProgression(titre) : nullptr;
        // Shared with readers, not with writers, for the run.
        TFileStream flux(fichier, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfRefusEcriture);
        // The log files named by a format are held to the same roots as the import file, so the
        // roots are given before the source is initialised.
        vueSimulation.SetRacinesFichiersLog(racines);
        vueSimulation.SetFichier(&flux, NomDe(fichier));
        vueSimulation.SetViewTable(vueBase->ViewTable());
        auto* import = dynamic_cast<TImport*>(vueBase->Table());
        if (import && vueSimulation.OptionsFormat()) {
          import->PreparerImport(*vueSimulation.OptionsFormat());
          vueSimulation.InitSourceImport(false);
          TSourceImport* source = vueSimulation.ViewSource() ? vueSimulation.ViewSource()->Source() : nullptr;
          if (source) {
            std::unique_ptr<TCorrespondanceImport> correspondance;
            // The source builds the mapping from the columns it really has. The loop then walks
            // those columns, so a saved column that the file no longer contains is dropped.
            source->InitialiserCorrespondance(correspondance);
            // The saved mapping applied by column name; new columns stay unmapped.
            for (int32_t i = 0; i < correspondance->NbEntrees(); ++i)
              if (TChampImport* champ = sauvee.GetAssocie(correspondance->Cle(i)))
                correspondance->Associer(correspondance->Cle(i), champ);
            if (VerifierCorrespondanceRunAuto(format, *vueBase, *correspondance, titre, cause)) {
              source->SetProgression(progression.get());
              ALignesOK = import->LancerImport(*source, *correspondance,
                                               vueSimulation.HandlerPourLog(*import, *correspondance));
              // The source belongs to the simulation view, which outlives the local progress
              // object, so the pointer is withdrawn once the engine returns.
              source->SetProgression(nullptr);
              // One accepted line out of ten is a success; none accepted is a failure, even if the
              // engine raised nothing.
              reussi = ALignesOK > 0;
            }
          }
          vueSimulation.CloreFichiersLog();
        }
        // The stream is local to this block while the view lives until the function ends, so the
        // view must let go of it here.
        vueSimulation.SetFichier(nullptr, QString());
      }
    }
  } catch (...) {
    JournaliserRunAuto(cCategorieImportAuto, false, titre, RunAuto_RS_Echec());
    throw;
  }
  JournaliserRunAuto(cCategorieImportAuto, reussi, titre, reussi ? RunAuto_RS_Succes() : RunAuto_RS_Echec());
  // Reached only on a normal return. After an exception the caller's cause is untouched.
  if (ACause) *ACause = cause;
  return reussi;
}

void LancerImportAutomatique(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence,
                             bool AForcer, const TypeInteractionRunAuto& AInteraction) {
  Ptr<IParametresImportTexte> parametres;
  bool actif = false;
  TypeFrequenceImportExport frequence{};
  try {
    parametres = Supports<IParametresImportTexte>(ABase.Parametres(TypeParametresKS::pkImportTexte));
    if (!parametres) throw Exception(RunAuto_RS_LectureParametres());
    actif = parametres->GetActif(AType);
    frequence = parametres->GetFrequence(AType);
  } catch (const Exception&) {
    JournaliserRunAuto(cCategorieImportAuto, false, RunAuto_RS_TitreImport(), TexteEchecRunAuto(RunAuto_RS_LectureParametres(), false));
    return;
  }
  if (!AForcer && (!actif || frequence != AFrequence)) return;
  bool echec = true;
  // Cleared only for a file already imported. Recording that skip as a failure would fill the
  // history with a row per scheduled run.
  bool enregistrer = true;
  QString cause;
  int32_t lignes = 0;
  const QString fichier = parametres->GetRepertoire(AType);
  try {
    // The order matters: the path is checked against the roots before the disk is consulted about
    // it, and the ownership check comes before the file is compared with the history or opened.
    if (!AForcer && !FrequenceProgrammee(AFrequence)) {
      cause = RunAuto_RS_HoraireImport();
    } else if (!RepertoireSousRacines(DossierDe(fichier), RacinesRunAuto(ABase, TypeRacineTacheAuto::Import)) ||
               !NomNu(NomDe(fichier))) {
      cause = Format(RunAuto_RS_HorsRacines(), fichier);
    } else if (!QFileInfo(fichier).isFile()) {
      cause = RunAuto_RS_RepertoireImport();
    } else if (!FichierDuCompteServeur(fichier)) {
      cause = Format(RunAuto_RS_FichierNonSur(), fichier);
    } else if (!AForcer && FichierDejaImporte(ABase, AType, fichier)) {
      // Still journalled as a failure with this cause, though no row is written. A forced run does
      // not get here, so it can import the same file again.
      cause = RunAuto_RS_DejaTraite();
      enregistrer = false;
    } else if (ExecuterImportAutomatique(ABase, AType, *parametres, lignes, &cause, AInteraction)) {
      echec = false;
      EnregistrerSourceImportAuto(ABase, AType, true, lignes, QString(), fichier);
    }
  } catch (const Exception&) {
    JournaliserRunAuto(cCategorieImportAuto, false, RunAuto_RS_TitreImport(), TexteEchecRunAuto(QString(), false));
    // The row is written before the exception goes on. EnregistrerSourceImportAuto swallows its
    // own exceptions, so they do not replace the one being passed on.
    EnregistrerSourceImportAuto(ABase, AType, false, 0, QString(), fichier);
    throw;
  }
  if (echec) {
    if (AForcer && AInteraction.AfficherErreur) AInteraction.AfficherErreur(TexteEchecRunAuto(cause, true));
    JournaliserRunAuto(cCategorieImportAuto, false, RunAuto_RS_TitreImport(), TexteEchecRunAuto(cause, false));
    // Refusals made before the file was opened are recorded here as well, with 0 lines and their
    // cause. Such rows do not count as a success, so the next scheduled run tries the file again.
    if (enregistrer) EnregistrerSourceImportAuto(ABase, AType, false, 0, cause, fichier);
  }
}

}  // namespace ks
