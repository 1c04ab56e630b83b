/*
 * Writes dated text journals and copies their previous-day files into a statistics folder tree. A
 * line passed to a journal is indented, optionally stamped, then handed to the base class, which
 * picks the file from the date. The provider list asks each registered journal for yesterday's
 * path, builds a destination from its own sub-folder and the provider's folder name, and copies
 * the file there. One provider's failure becomes a message, sent to the event journals when
 * available and to the list's trace, so the loop goes on. Providers must be registered before a
 * transfer to take part in it.
 */
#include "core/diagnostics/JournalPeriodique.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/diagnostics/Journaux.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// Each entry is read through a function named JournalPeriodique_RS_ plus its second argument. The
// %s markers are filled by position in the Format calls below, so a reworded text must keep their
// number and order: the copy error takes the source first, then the destination.
KS_CHAINE_RESSOURCE(JournalPeriodique, TraceActivee, "Trace activée")
KS_CHAINE_RESSOURCE(JournalPeriodique, TraceDesactivee, "Trace désactivée")
KS_CHAINE_RESSOURCE(JournalPeriodique, AjoutJournal, "Ajout du journal %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, SuppressionJournal, "Suppression du journal %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, TransfertLogHierDe, "Transfert log d'hier de %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, LogHierInexistant, "Log d'hier inexistant")
KS_CHAINE_RESSOURCE(JournalPeriodique, TransfertDuLog, "Transfert du log %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, CreationRepertoireImpossible, "Impossible de créer le répertoire %s")
KS_CHAINE_RESSOURCE(JournalPeriodique, ErreurCopieFichier, "Erreur de la copie du fichier %s vers %s")

namespace {

// Fixed separators: the timestamps do not follow the user's settings.
const TFormatSettings& ReglagesJournalPeriodique() {
  // Built once, on the first call, and shared by every later stamp.
  static const TFormatSettings reglages;
  return reglages;
}

// The template of a journal of ADossier: the folder, then the extension.
QString ModeleJournalPeriodique(const QString& ADossier, const QString& AExtension) {
  // Without a folder the bare extension is returned, with no '/' added: "/.log" would name the
  // root folder, whereas ".log" leaves the journal without a folder, so it writes nothing.
  // Otherwise "Journaux/Acces" and "Journaux/Acces/" both give "Journaux/Acces/.log".
  if (ADossier.isEmpty()) return AExtension;
  return (ADossier.endsWith(u'/') ? ADossier : ADossier + u'/') + AExtension;
}

// The class of the object behind a provider, for the trace.
QString ClasseFournisseurStatistiques(IFournisseurLogStatistiques* AFournisseur) {
  // A cross-cast from the interface to the object's class side; it yields null, hence an empty
  // name, for a null provider or one not built on TObject.
  const auto* objet = dynamic_cast<const TObject*>(AFournisseur);
  return objet ? objet->ClassName() : QString();
}

}  // namespace

// The limit is capped before the signed conversion: 3000000000 becomes 2147483647 instead of a
// negative number. Zero stays zero, which means no limit. The empty prefix leaves file names made
// of the date and extension alone.
TJournalHttpPeriodiqueSimple::TJournalHttpPeriodiqueSimple(const QString& ANom, uint32_t ATailleMaxMo,
                                                           bool ATracerActivation, bool AHorodatage, bool AJournalier,
                                                           const QString& ADossier, const QString& AExtension)
    : TJournalHttpCommun(ANom, ModeleJournalPeriodique(ADossier, AExtension), AJournalier,
                         int32_t(std::min<uint32_t>(ATailleMaxMo, INT32_MAX)), false, QString()),
      FTracerActivation(ATracerActivation),
      FHorodatage(AHorodatage) {}

// Asking for the current state does nothing, so repeated calls add no trace lines.
void TJournalHttpPeriodiqueSimple::SetActif(bool AValeur) {
  if (AValeur == GetActif()) return;
  // Written before the base call because switching off closes the file; afterwards, this line
  // would open it again. EcrireEntree is called directly since Ecrire drops text while the journal
  // is inactive.
  if (!AValeur && FTracerActivation) EcrireEntree(JournalPeriodique_RS_TraceDesactivee());
  TJournalHttpCommun::SetActif(AValeur);
  if (AValeur && FTracerActivation) EcrireEntree(JournalPeriodique_RS_TraceActivee());
}

// Every entry passes here, the activation lines included. With two levels of indentation, "x"
// becomes "15/03/2024 23:59:58:007 :   x": one blank ends the separator and two are the
// indentation.
void TJournalHttpPeriodiqueSimple::EcrireEntree(const QString& ATexte) {
  if (!FHorodatage) return TJournalHttpCommun::EcrireEntree(Indentation() + ATexte);
  TJournalHttpCommun::EcrireEntree(
      FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss:zzz"), Now(), ReglagesJournalPeriodique()) +
      QStringLiteral(" : ") + Indentation() + ATexte);
}

// ---------------------------------------------------------------------------
// TJournalHttpPeriodiqueSimpleStats

TJournalHttpPeriodiqueSimpleStats::TJournalHttpPeriodiqueSimpleStats(const QString& ANom, uint32_t ATailleMaxMo,
                                                                     bool ATracerActivation, bool AHorodatage,
                                                                     bool AJournalier, const QString& ADossier,
                                                                     const QString& AExtension,
                                                                     const QString& ANomStatistiques)
    : TJournalHttpPeriodiqueSimple(ANom, ATailleMaxMo, ATracerActivation, AHorodatage, AJournalier, ADossier,
                                   AExtension),
      FNomStatistiques(ANomStatistiques) {}

// One unit of TDateTime is a day. On 1 March 2024 a daily journal gives the file of 2024-02-29 and
// a monthly one that of 2024-02; on 15 March the monthly one gives 2024-03.
QString TJournalHttpPeriodiqueSimpleStats::GetCheminLogHier() { return NomFichierDate(Now() - 1); }

// ---------------------------------------------------------------------------
// TListeFournisseurLogStatistiques

TListeFournisseurLogStatistiques::TListeFournisseurLogStatistiques(IDossierSpecial* ADossiers,
                                                                   const QString& ASousRepertoire)
    : TObjetInterfacable(true), FSousRepertoire(ASousRepertoire) {
  // An absent folder service or an empty data folder leaves the trace without a file name, which
  // TracerStatistiques tests before writing.
  const QString dossier = ADossiers ? ADossiers->GetDossierDonneesApplication() : QString();
  FTrace = std::make_unique<TTraceSimple>(
      QStringLiteral("StatsHebergement"),
      dossier.isEmpty() ? QString() : TPath::Make(dossier, QStringLiteral("StatsHebergement.trace")), true, 1, false);
  FTrace->Activer(NiveauTraceRegistre(QStringLiteral("StatsHebergement")));
}

// Defined here because the header only forward-declares TTraceSimple, and unique_ptr needs the
// complete type to delete it.
TListeFournisseurLogStatistiques::~TListeFournisseurLogStatistiques() = default;

void TListeFournisseurLogStatistiques::TracerStatistiques(const QString& ATexte) {
  if (!FTrace->GetNomFichier().isEmpty()) FTrace->Tracer(ATexte, 1);
}

// Null is ignored, but duplicates are not filtered: a provider added twice is held twice and
// transferred twice, and needs two removals.
void TListeFournisseurLogStatistiques::AjouterFournisseur(IFournisseurLogStatistiques* AFournisseur) {
  if (!AFournisseur) return;
  FFournisseurs.emplace_back(AFournisseur);
  TracerStatistiques(Format(JournalPeriodique_RS_AjoutJournal(), ClasseFournisseurStatistiques(AFournisseur)));
}

void TListeFournisseurLogStatistiques::EnleverFournisseur(IFournisseurLogStatistiques* AFournisseur) {
  // Matches by pointer identity and stops at the first hit; an unknown provider, or null, changes
  // nothing and leaves no trace.
  const auto trouve = std::find_if(FFournisseurs.begin(), FFournisseurs.end(),
                                   [AFournisseur](const auto& AFournisseurListe) {
                                     return AFournisseurListe.get() == AFournisseur;
                                   });
  if (trouve == FFournisseurs.end()) return;
  FFournisseurs.erase(trouve);
  TracerStatistiques(
      Format(JournalPeriodique_RS_SuppressionJournal(), ClasseFournisseurStatistiques(AFournisseur)));
}

// Indices are positions in the vector, so a removal shifts the later ones down. With two
// providers, 0 and 1 are valid; -1 and 2 give null.
Ptr<IFournisseurLogStatistiques> TListeFournisseurLogStatistiques::GetFournisseur(int32_t AIndice) {
  if (AIndice < 0 || AIndice >= GetNombreFournisseurs()) return nullptr;
  return FFournisseurs[std::size_t(AIndice)];
}

void TListeFournisseurLogStatistiques::TransfererLogHier(const QString& ARepertoireDestination) {
  // A copy of the list: a provider may leave it while the files are copied.
  const std::vector<Ptr<IFournisseurLogStatistiques>> fournisseurs = FFournisseurs;
  for (const Ptr<IFournisseurLogStatistiques>& fournisseur : fournisseurs) {
    const QString message = TransfererLogHierFournisseur(fournisseur.get(), ARepertoireDestination);
    // Empty covers both a finished copy and a missing source file; neither is reported as an
    // error.
    if (message.isEmpty()) continue;
    Ptr<IJournauxEvenements> journaux;
    // The event journals are looked up at each failure and may be absent; the message then goes to
    // the trace alone.
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) && journaux)
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), message,
                                        QStringLiteral("TransfererLogHier"), 1);
    TracerStatistiques(message);
  }
}

// Returns a message instead of raising for the errors caught below, which lets the caller continue
// with the next provider. The provider's own calls sit inside the try, so their exceptions are
// covered too.
QString TListeFournisseurLogStatistiques::TransfererLogHierFournisseur(IFournisseurLogStatistiques* AFournisseur,
                                                                       const QString& ARepertoireDestination) {
  TracerStatistiques(Format(JournalPeriodique_RS_TransfertLogHierDe(), ClasseFournisseurStatistiques(AFournisseur)));
  try {
    const QString chemin = AFournisseur->GetCheminLogHier();
    if (chemin.isEmpty() || !TFile::Exists(chemin)) {
      TracerStatistiques(JournalPeriodique_RS_LogHierInexistant());
      return {};
    }
    TracerStatistiques(Format(JournalPeriodique_RS_TransfertDuLog(), chemin));
    const QString dossier = TPath::Make(TPath::Make(ARepertoireDestination, FSousRepertoire),
                                        AFournisseur->GetNomRepertoireStatistiques());
    // The folder must exist before the copy; a failure here returns at once, with the copy not
    // attempted.
    if (!TDirectory::CreateDirectory(dossier))
      return Format(JournalPeriodique_RS_CreationRepertoireImpossible(), dossier);
    // Keeps what follows the last '/': "Journaux/Acces/2024-03-14.log" gives "2024-03-14.log".
    // Without a '/', lastIndexOf returns -1 and mid(0) keeps the whole name. A second transfer on
    // the same day therefore targets the same destination.
    const QString destination = TPath::Make(dossier, chemin.mid(chemin.lastIndexOf(u'/') + 1));
    if (!CopierFichier(chemin, destination, true))
      return Format(JournalPeriodique_RS_ErreurCopieFichier(), chemin, destination);
    return {};
  } catch (const Exception& E) {
    return E.Message();
  } catch (const std::exception& E) {
    // The standard text is bytes, decoded here as UTF-8; an exception of neither type still leaves
    // the method.
    return QString::fromUtf8(E.what());
  }
}

// These match one for one the KS_CLASSE_DECLAREE lines of the header's three classes.
KS_CLASSE_DEFINIE(TJournalHttpPeriodiqueSimple)
KS_CLASSE_DEFINIE(TJournalHttpPeriodiqueSimpleStats)
KS_CLASSE_DEFINIE(TListeFournisseurLogStatistiques)

}  // namespace ks
