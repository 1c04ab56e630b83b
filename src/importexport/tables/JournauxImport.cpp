/*
 * Opens, fills and closes the two text files that go with a real delimited-text import, and reads
 * and writes the option that turns them on. InitSourceImport decides whether the files exist for a
 * run, so the switch and the permitted roots must be set before it is called. During the run, the
 * handler built by HandlerPourLog updates the import's counters, rebuilds the current source line
 * with its secret columns masked, and writes it out. When no file was opened the counters still
 * move, because writing to a null writer does nothing.
 */
#include "importexport/tables/JournauxImport.h"

#include <QFile>
#include <QFileInfo>

#include "core/objects/ChainesRessources.h"
#include "core/options/Proprietes.h"
#include "core/system/FluxFichier.h"
#include "core/text/Chaines.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/FluxTexteImportExport.h"
#include "importexport/engine/SourceImportTxt.h"
#include "importexport/engine/StatutsImport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/product/ImportExportKS.h"
#include "model/parametres/RacinesTachesAuto.h"

namespace ks {

KS_CHAINE_RESSOURCE(JournauxImport, ChampObligatoireVide, "Le champ obligatoire \"%s\" est vide")
KS_CHAINE_RESSOURCE(JournauxImport, ChampVideParDefaut, "Le champ est vide et sera remplacé par la valeur par défaut")

namespace {

// A fixed mask, so that the length of the hidden value does not show either.
const QString cValeurMasquee = QStringLiteral("****");

// A column whose values are secrets: passwords, connection logins, CAS logins.
bool ChampSecret(const TChampImportExport* AChamp) {
  // Climbs from the field through its composite parents: one matching ancestor is enough to make a
  // sub-field secret. A null field skips the loop and gives false.
  for (const TChampImportExport* c = AChamp; c; c = c->PereComposite()) {
    const QString nom = c->Nom().toUpper();
    if (nom.startsWith(QLatin1String("MDP")) || nom.startsWith(QLatin1String("PWD")) ||
        nom.startsWith(QLatin1String("PASSWORD")) || nom.startsWith(QLatin1String("ID_CNX")) ||
        nom.startsWith(QLatin1String("IDCNX")) ||
        nom.startsWith(QLatin1String("LOGIN")) || nom.startsWith(QLatin1String("CAS")) ||
        nom.startsWith(QLatin1String("NEW_CAS")))
      return true;
  }
  return false;
}

// "%s" of a resource text replaced by AValeur.
QString Remplir(const QString& AFormat, const QString& AValeur) {
  // Works on a copy, and replaces each "%s" in it with the same value; a text without "%s" comes
  // back unchanged.
  QString texte = AFormat;
  return texte.replace(QStringLiteral("%s"), AValeur);
}

}  // namespace

KS_CLASSE_DEFINIE(TViewImportSimulationKS)

TViewImportSimulationKS::TViewImportSimulationKS(TypeSourceImport ATypeSource) : TViewImportSimulation(ATypeSource) {
  SetOptionsFormat(std::make_unique<TOptionsFormatImportKS>());
}

TViewImportSimulationKS::~TViewImportSimulationKS() { CloreFichiersLog(); }

QString TViewImportSimulationKS::NomFichierLog(const QString& ANomFichier, const QString& AExtension) {
  const QFileInfo info(ANomFichier);
  // Only what follows the last dot of the file name counts: "salles.v2.csv" has the suffix "csv",
  // so 3 + 1 characters are cut and ".log" gives "salles.v2.log". A plain "salles" becomes
  // "salles.log".
  const QString suffixe = info.suffix();
  if (suffixe.isEmpty()) return ANomFichier + AExtension;
  return ANomFichier.left(ANomFichier.size() - suffixe.size() - 1) + AExtension;
}

void TViewImportSimulationKS::CloreFichiersLog() {
  if (FStreamLog) FStreamLog->Flush();
  if (FStreamErr) FStreamErr->Flush();
  // The writers go before the files, since each was built on its file's stream. Resetting empty
  // pointers does nothing, so this can be called repeatedly or with no file open.
  FStreamLog.reset();
  FStreamErr.reset();
  FFichierLog.reset();
  FFichierErr.reset();
}

void TViewImportSimulationKS::InitSourceImport(bool AEnSimulation) {
  TViewImportSimulation::InitSourceImport(AEnSimulation);
  // Comes before the early returns, so that a simulation following a real import cannot go on
  // writing to the earlier run's files.
  CloreFichiersLog();
  if (TypeSource() != TypeSourceImport::tsiTexteAvecSeparateur || AEnSimulation || !FAvecFichierDeLog ||
      NomFichier().isEmpty())
    return;
  TViewSourceImportTxt* vue = GetViewSourceTxt();
  TSourceImportTxt* source = vue ? vue->SourceTxt() : nullptr;
  if (!source) return;
  const QString dossier = QFileInfo(NomFichier()).absolutePath();
  if (!RepertoireSousRacines(dossier, FRacinesLog)) return;
  const auto creer = [](const QString& ANom, std::unique_ptr<TFileStream>& AFichier,
                        std::unique_ptr<TStreamWriter>& AWriter) {
    AFichier = std::make_unique<TFileStream>(ANom, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfRefusEcriture);
    // Done once the file exists, and before its writer is built, so the rights are narrowed before
    // any text goes in.
    QFile::setPermissions(ANom, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    AWriter = std::make_unique<TStreamWriter>(*AFichier, TEncodage::UTF8());
  };
  creer(NomFichierLog(NomFichier(), QStringLiteral(".log")), FFichierLog, FStreamLog);
  creer(NomFichierLog(NomFichier(), QStringLiteral(".err")), FFichierErr, FStreamErr);
  source->CopierLignesIgnorees(*FStreamErr);
  FStreamErr->Flush();
  FStreamLog->Flush();
}

void TViewImportSimulationKS::LireOptions(const TProprietes& AProprietes) {
  // A new view starts with the files on, but reading options that lack this key turns them off.
  FAvecFichierDeLog = AProprietes.Get(QStringLiteral("FICHIERLOG"), false);
  TViewImportSimulation::LireOptions(AProprietes);
  // The format options only read the tree.
  if (OptionsFormat()) OptionsFormat()->LireOptions(const_cast<TProprietes&>(AProprietes));
}

void TViewImportSimulationKS::EcrireOptions(TProprietes& AProprietes) const {
  TViewImportSimulation::EcrireOptions(AProprietes);
  AProprietes.Affecter(QStringLiteral("FICHIERLOG"), TypeValeurProp(FAvecFichierDeLog));
  if (OptionsFormat()) OptionsFormat()->EcrireOptions(AProprietes);
}

TypeHandlerImportExport TViewImportSimulationKS::HandlerPourLog(TImport& AImport, TCorrespondanceImport& ACorresp) {
  // The handler keeps references to the import and the mapping as well as this view, so all three
  // must outlive it.
  return [this, &AImport, &ACorresp](TypeCodeValidationImportExport ACode, TObject*,
                                     const EExceptionImportExport* AExcept, int32_t ANumeroTuple, const QStringList&) {
    HandlerErreurImportPourLog(ACode, AImport, ACorresp, AExcept, ANumeroTuple);
  };
}

QString TViewImportSimulationKS::LigneMasquee(TCorrespondanceImport& ACorresp) const {
  TViewSourceImportTxt* vue = GetViewSourceTxt();
  TSourceImportTxt* source = vue ? vue->SourceTxt() : nullptr;
  if (!source) return {};
  const QChar separateur = source->SeparateurChamps();
  // Splitting keeps empty values, so index i stays aligned with the source's columns and joining
  // restores the same layout. With ';' and a secret second column, "A101;abc;3" becomes
  // "A101;****;3".
  QStringList valeurs = source->StrLigne().split(separateur);
  for (qsizetype i = 0; i < valeurs.size(); ++i) {
    const QString colonne = source->GetChampSource(int32_t(i));
    if (colonne.isEmpty()) continue;
    if (ChampSecret(ACorresp.GetAssocie(colonne))) valeurs[i] = cValeurMasquee;
  }
  return valeurs.join(separateur);
}

void TViewImportSimulationKS::Ecrire(TStreamWriter* AWriter, const QString& ALigne) {
  if (!AWriter) return;
  AWriter->WriteLine(ALigne);
  AWriter->Flush();
}

void TViewImportSimulationKS::HandlerErreurImportPourLog(TypeCodeValidationImportExport ACode, TImport& AImport,
                                                         TCorrespondanceImport& ACorresp,
                                                         const EExceptionImportExport* AExcept, int32_t ANumeroTuple) {
  switch (ACode) {
    case 21: {
      // Counted before the exception is looked at: a refusal that comes without one is counted but
      // leaves no line in either file.
      AImport.SetNbLigneIgnoree(AImport.NbLigneIgnoree() + 1);
      if (!AExcept) return;
      QString raison;
      if (const auto* vide = dynamic_cast<const EExceptionImportExportChaineObligatoireVide*>(AExcept)) {
        // The exception carries a field's reference name, which is turned into a path and then
        // into the label shown to the user. Without a table view or a label, the reference name
        // itself is used.
        const QString chemin = AImport.GetPathChampParNomRef(vide->Valeur());
        const QString libelle = ViewTable() ? ViewTable()->GetLibelleChampParNom(chemin, false) : QString();
        raison = Remplir(JournauxImport_RS_ChampObligatoireVide(), libelle.isEmpty() ? vide->Valeur() : libelle);
      } else if (dynamic_cast<const EExceptionImportExportChaineVide*>(AExcept)) {
        raison = JournauxImport_RS_ChampVideParDefaut();
      } else if (dynamic_cast<const EExceptionImportStatut*>(AExcept)) {
        raison = AExcept->Message();
      } else {
        // Leaves before anything is written, although the line has already been counted as
        // ignored.
        throw EExceptionImportExport(AExcept->Message());
      }
      const QString ligne = LigneMasquee(ACorresp);
      Ecrire(FStreamLog.get(), raison);
      // For tuple 12 and line "A101;X9", the log gets the reason, then "12 : A101;X9". The other
      // file gets the bare line, which keeps the column layout of the source.
      Ecrire(FStreamLog.get(), QStringLiteral("%1 : %2").arg(ANumeroTuple).arg(ligne));
      Ecrire(FStreamErr.get(), ligne);
      return;
    }
    case 31:
      AImport.SetNbLigneIgnoree(AImport.NbLigneIgnoree() + 1);
      return;
    case 32:
      if (auto* import = dynamic_cast<TImportKS*>(&AImport)) import->SetNbLignesErreurs(import->NbLignesErreurs() + 1);
      return;
    default:
      return;
  }
}

}  // namespace ks
