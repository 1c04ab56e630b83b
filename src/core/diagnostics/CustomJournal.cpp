/*
 * Writes text entries to journal files and keeps the process's journals in a table by name. Ecrire
 * hands an entry to EcrireEntree when the journal is active; the HTTP version puts it at the end
 * of the file, over the footer of the previous write. Both writing paths get their formatter from
 * GetFormateur, which first makes the folder and purges old files when the current file does not
 * exist. Journals join the table in AfterConstruction and leave it when destroyed; Finaliser frees
 * those still there.
 */
#include "core/diagnostics/CustomJournal.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "core/serialisation/CacheFormateurFichierTexte.h"
#include "core/serialisation/Formatter.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "core/text/Collation.h"

namespace ks {

namespace {

// Fixed separators: the files' names do not follow the user's settings.
const TFormatSettings& ReglagesNomsJournaux() {
  static const TFormatSettings reglages;
  return reglages;
}

// Handed back by reference, so that Enregistrer can create the table and Finaliser can set the
// pointer back to null. Null means that there is no table.
QHash<QString, TCustomJournal*>*& TableJournauxProcessus() {
  static QHash<QString, TCustomJournal*>* table = nullptr;
  return table;
}

}  // namespace

// ---------------------------------------------------------------------------
// TCustomJournal

TCustomJournal::TCustomJournal(const QString& ANom, const QString& ANomFichier, bool AActif, int32_t ATailleMax,
                               bool AAdministrable)
    : FNom(ANom),
      FNomFichier(QString(ANomFichier).replace(u'\\', u'/')),
      FActif(AActif),
      FTailleMax(ATailleMax),
      FAdministrable(AAdministrable) {
  // "logs/app.log" gives the folder "logs/", final slash included, and the extension ".log".
  // Without a slash lastIndexOf answers -1 and the folder is empty, which GetFormateur refuses
  // with an exception.
  const qsizetype barre = FNomFichier.lastIndexOf(u'/');
  FDossier = FNomFichier.left(barre + 1);
  const QString nom = FNomFichier.mid(barre + 1);
  const qsizetype point = nom.lastIndexOf(u'.');
  if (point >= 0) FExtension = nom.mid(point);
}

TCustomJournal::~TCustomJournal() {
  // A journal freed without Free (deleted) leaves the table all the same.
  TTableJournaux::Retirer(this);
}

void TCustomJournal::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  TTableJournaux::Enregistrer(this);
}

void TCustomJournal::Destroy() {
  FCache.reset();
  TTableJournaux::Retirer(this);
  TObjetInterfacable::Destroy();
}

void TCustomJournal::Ecrire(const QString& ATexte) {
  if (FActif) EcrireEntree(ATexte);
}

void TCustomJournal::EcrireFormat(const QString& AFormat, std::initializer_list<TArgumentFormat> AArgs) {
  // Tested before the formatting, so that an inactive journal does not pay for it.
  if (!FActif) return;
  QString texte;
  try {
    texte = FormatTableau(AFormat, std::span<const TArgumentFormat>(AArgs.begin(), AArgs.size()));
  } catch (const EConvertError&) {
    // A malformed format is written as it stands rather than lost.
    texte = AFormat;
  }
  Ecrire(texte);
}

void TCustomJournal::EcrireLigne(const QString& ATexte) {
  try {
    GetFormateur()->EcrireString(ATexte);
  } catch (const Exception&) {
    // A journal never stops its caller: the line is lost, the file opened again next time.
    FermerFichier();
  } catch (const std::exception&) {
    FermerFichier();
  }
}

QString TCustomJournal::Indentation() const { return QString(qsizetype(FIndentation), u' '); }

void TCustomJournal::SetActif(bool AValeur) {
  FActif = AValeur;
  if (!FActif) FermerFichier();
}

QString TCustomJournal::EnteteFichier() { return {}; }

QStringList TCustomJournal::ListeFichiers() {
  if (FDossier.isEmpty()) return {};
  QStringList fichiers;
  for (const QString& nom : TDirectory::GetFiles(FDossier, QStringLiteral("*"), true))
    if (nom.endsWith(FExtension) && !fichiers.contains(nom)) fichiers << nom;
  std::sort(fichiers.begin(), fichiers.end(),
            [](const QString& A, const QString& B) { return ComparerTextes(A, B, true) < 0; });
  return fichiers;
}

// ANom comes without the extension, which is added here. An empty result means that the name is
// refused, and a caller must test for it as EffacerFichier does.
QString TCustomJournal::NomFichierComplet(const QString& ANom) {
  // The name comes from the consultation page's request: it never leaves the folder.
  if (FDossier.isEmpty() || !(ANom.isEmpty() || EstNomFichierSimple(ANom)) || !EstNomFichierSimple(ANom + FExtension))
    return {};
  return FDossier + ANom + FExtension;
}

QString TCustomJournal::GetNomFichierCourant() { return FNomFichier; }

void TCustomJournal::EffacerFichier(const QString& ANom) {
  const QString chemin = NomFichierComplet(ANom);
  if (chemin.isEmpty()) return;
  if (FCache && FCache->NomFichier().compare(chemin, Qt::CaseInsensitive) == 0) FCache.reset();
  TFile::Delete(chemin);
}

void TCustomJournal::FermerFichier() { FCache.reset(); }

// FTailleMax counts units of 1048576 bytes; zero or less sets no limit. With 1 and files of
// 600000, 500000 and 400000 bytes, the total of 1500000 falls to 900000 after the first deletion
// and the loop stops.
bool TCustomJournal::PurgerFichiers() {
  if (FTailleMax <= 0) return false;
  const QStringList fichiers = ListeFichiers();
  std::vector<int64_t> tailles;
  tailles.reserve(std::size_t(fichiers.size()));
  int64_t total = 0;
  for (const QString& nom : fichiers) {
    tailles.push_back(std::max<int64_t>(TFile::GetSize(FDossier + nom), 0));
    total += tailles.back();
  }
  // Widened before the product: 2048 times 1048576 already exceeds an int32_t.
  const int64_t limite = int64_t(FTailleMax) * 1048576;
  bool supprime = false;
  // The names end with the date: the oldest go first.
  for (qsizetype i = 0; i < fichiers.size() && total > limite; ++i) {
    // A file that cannot be deleted still counts in the total, so the following ones are tried.
    if (!TFile::Delete(FDossier + fichiers[i])) continue;
    total -= tailles[std::size_t(i)];
    supprime = true;
  }
  return supprime;
}

IFormatter* TCustomJournal::GetFormateur() {
  const QString courant = GetNomFichierCourant();
  if (FDossier.isEmpty()) throw EWriteError(Exception_RS_ErreurEcritureFlux());
  if (!TFile::Exists(courant)) {
    const qsizetype barre = courant.lastIndexOf(u'/');
    if (barre > 0) TDirectory::CreateDirectory(courant.left(barre));
    // Deleted from outside while open: opened anew, not written into the lost file.
    FCache.reset();
    // Reached while the current file does not exist yet, so the limit is applied to the files
    // already there and not to the one about to start.
    PurgerFichiers();
  }
  if (!FCache) FCache = std::make_unique<TCacheFormateurFichierTexte>(EnteteFichier());
  return FCache->GetFormateur(courant);
}

// ---------------------------------------------------------------------------
// TJournalHttpCommun

TJournalHttpCommun::TJournalHttpCommun(const QString& ANom, const QString& ANomFichier, bool AQuotidien,
                                       int32_t ATailleMax, bool AAdministrable, const QString& APrefixe)
    : TCustomJournal(ANom, ANomFichier, false, ATailleMax, AAdministrable),
      FPrefixe(APrefixe),
      FQuotidien(AQuotidien) {}

// The year comes first, then the month and the day, in fixed widths: for one prefix the order by
// name is the order by date, on which PurgerFichiers relies.
QString TJournalHttpCommun::NomFichierDate(TDateTime ADate) const {
  return Dossier() + FPrefixe +
         FormatDateTime(FQuotidien ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy-mm"), ADate,
                        ReglagesNomsJournaux()) +
         Extension();
}

QString TJournalHttpCommun::GetTypeContenu() { return QStringLiteral("text/plain"); }

QString TJournalHttpCommun::GetNomFichierCourant() {
  // Named once a day: every entry asks.
  const TDateTime maintenant = Now();
  // The whole part of a TDateTime is the day, the fraction the time: 45000.75 gives 45000. A
  // monthly name is rebuilt each day too, with the same result within the month.
  const auto jour = int64_t(std::floor(maintenant));
  if (jour != FJourNomCourant || FNomCourant.isEmpty()) {
    FNomCourant = NomFichierDate(maintenant);
    FJourNomCourant = jour;
  }
  return FNomCourant;
}

QString TJournalHttpCommun::PiedFichier() { return {}; }

void TJournalHttpCommun::EcrireEntree(const QString& ATexte) {
  try {
    IFormatter* formateur = GetFormateur();
    TStream* flux = formateur->GetFlux();
    const QString pied = PiedFichier();
    // Seek and Read count bytes, so the footer is measured in UTF-8 and not in characters.
    const QByteArray piedOctets = pied.toUtf8();
    // Gives the size and also leaves the position at the end, where an entry without a footer is
    // simply appended.
    const int64_t taille = flux->Seek(0, TSeekOrigin::soEnd);
    if (taille < 0) throw EWriteError(Exception_RS_ErreurEcritureFlux());
    QString texte = ATexte + pied;
    const int32_t recul = int32_t(piedOctets.size());
    if (recul > 0 && taille > 0) {
      // What a whole write leaves at the end: the footer, then CR LF (as many
      // bytes as the footer with its leading CR LF). Only that is stepped
      // back over; a file cut by a crash is appended to.
      const QByteArray laisse = (piedOctets + "\r\n").right(recul);
      const int32_t lus = int32_t(std::min<int64_t>(taille, recul));
      QByteArray fin(lus, '\0');
      if (flux->Seek(-lus, TSeekOrigin::soEnd) < 0 || flux->Read(fin.data(), lus) != lus)
        throw EReadError(Exception_RS_ErreurLectureFlux());
      if (fin == laisse) {
        // Take the footer CR LF "[end]", 7 bytes: the file ends with "[end]" CR LF, also 7 bytes.
        // Stepping back 7 lands just after the CR LF that precedes "[end]", so the new entry
        // starts on its own line and overwrites the old footer.
        flux->Seek(-recul, TSeekOrigin::soEnd);
      } else {
        flux->Seek(0, TSeekOrigin::soEnd);
        // Ends the cut line first, so that the new entry does not run on from it.
        if (!fin.endsWith("\r\n")) texte.prepend(QStringLiteral("\r\n"));
      }
    }
    formateur->EcrireString(texte);
  } catch (const Exception&) {
    // A journal never stops its caller: the entry is lost, the file opened again next time.
    FermerFichier();
  } catch (const std::exception&) {
    FermerFichier();
  }
}

// ---------------------------------------------------------------------------
// TTableJournaux

TCustomJournal* TTableJournaux::Journal(const QString& ANom) {
  const QHash<QString, TCustomJournal*>* table = TableJournauxProcessus();
  return table ? table->value(ANom, nullptr) : nullptr;
}

int32_t TTableJournaux::Nombre() {
  const QHash<QString, TCustomJournal*>* table = TableJournauxProcessus();
  return table ? int32_t(table->size()) : 0;
}

void TTableJournaux::Enregistrer(TCustomJournal* AJournal) {
  QHash<QString, TCustomJournal*>*& table = TableJournauxProcessus();
  if (!table) {
    table = new QHash<QString, TCustomJournal*>;
    EnregistrerFinalisation(Class());
  }
  table->insert(AJournal->GetNom(), AJournal);
}

void TTableJournaux::Retirer(TCustomJournal* AJournal) {
  QHash<QString, TCustomJournal*>* table = TableJournauxProcessus();
  if (!table) return;
  const auto trouve = table->constFind(AJournal->GetNom());
  // The pointer is compared as well as the name: a journal whose place was taken by a later one of
  // the same name must not remove its successor.
  if (trouve != table->constEnd() && trouve.value() == AJournal) table->erase(trouve);
}

void TTableJournaux::Finaliser() {
  QHash<QString, TCustomJournal*>*& table = TableJournauxProcessus();
  if (!table) return;
  const QList<TCustomJournal*> journaux = table->values();
  // Emptied before the journals are freed, so that Retirer, called as they are destroyed, finds
  // nothing to erase. The table itself must last until the loop ends, since Retirer still reads
  // it.
  table->clear();
  for (TCustomJournal* journal : journaux) journal->Free();
  delete table;
  table = nullptr;
}

KS_CLASSE_DEFINIE(TCustomJournal)
KS_CLASSE_DEFINIE(TJournalHttpCommun)
KS_CLASSE_DEFINIE(TTableJournaux)

}  // namespace ks
