/*
 * Writes diagnostic text along two separate paths. Named traces sit in a process-wide list guarded
 * by verrouListe: a call by name finds the object there, then the object's own method takes
 * verrouEcriture, checks the level and hands the text to EcrireLigne, which opens the file,
 * appends and closes it. The first constructor makes that list and TListeTraces::Finaliser takes
 * it down. Stream tracers take no lock: paragraph openings and attributes end in TracerChaine,
 * which builds the line, writes it to the stream held since construction and then tells the
 * handler.
 */
#include "core/diagnostics/Traces.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/LigneDeCommande.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Horloge.h"
#include "core/system/Registre.h"
#include "core/text/Chaines.h"

namespace ks {

KS_CHAINE_RESSOURCE(Traces, TraceDesactivee, "Trace désactivée.")
KS_CHAINE_RESSOURCE(Traces, TraceActivee, "Trace activée (%d).")

namespace {

// The list of traces alive, made on first use; guarded by verrouListe.
std::mutex verrouListe;
// Null before the first trace and again after Finaliser, so each reader tests it first.
std::vector<TTraceSimple*>* listeTraces = nullptr;

// Every line, level and indentation change of every trace. Taken after
// verrouListe when both are needed, never before it.
std::mutex verrouEcriture;

// The clock's current date and time written after AFormat.
QString Horodatage(const QString& AFormat) {
  const QDateTime maintenant = Horloge().Maintenant();
  const QDate jour = maintenant.date();
  const QTime heure = maintenant.time();
  const TDateTime date(double(EncodeDate(jour.year(), jour.month(), jour.day())) +
                       double(EncodeTime(heure.hour(), heure.minute(), heure.second(), heure.msec())));
  return FormatDateTime(AFormat, date, TFormatSettings());
}

// AFormat formatted with AArgs; AFormat as it stands when it does not fit
// them, so that the line is not lost.
QString FormaterSansErreur(const QString& AFormat, std::span<const TArgumentFormat> AArgs) {
  try {
    return FormatTableau(AFormat, AArgs);
  } catch (const Exception&) {
    return AFormat;
  }
}

// The first trace named exactly ANom. REQUIRES: verrouListe.
TTraceSimple* TrouverTrace(const QString& ANom) {
  // With no list there is no trace to find; the by-name calls then do nothing.
  if (!listeTraces) return nullptr;
  const auto trouvee =
      std::find_if(listeTraces->begin(), listeTraces->end(), [&](TTraceSimple* t) { return t->NomTrace() == ANom; });
  return trouvee == listeTraces->end() ? nullptr : *trouvee;
}

}  // namespace

// ---------------------------------------------------------------------------
// TTraceSimple

TTraceSimple::TTraceSimple(const QString& aNomTrace, const QString& aNomFichier, bool aTraceDatee, int32_t aNbNiveaux,
                           bool aTracesDeControle)
    : FNomTrace(aNomTrace),
      FNomFichierTrace(aNomFichier),
      FNbNiveaux(aNbNiveaux),
      FTraceDatee(aTraceDatee),
      FTracesControle(aTracesDeControle) {
  // Remembers that this constructor made the list, so that the finalisation is registered after
  // verrouListe is released and once per list made.
  bool premiere = false;
  {
    std::lock_guard verrou(verrouListe);
    if (!listeTraces) {
      listeTraces = new std::vector<TTraceSimple*>;
      premiere = true;
    }
    listeTraces->push_back(this);
  }
  if (premiere) TClasseFinalisable::EnregistrerFinalisation(TListeTraces::Class());
}

TTraceSimple::~TTraceSimple() {
  // Inside a destructor the virtual GetNomFichier resolves to this class, so a closing control
  // line goes to FNomFichierTrace.
  Desactiver();
  std::lock_guard verrou(verrouListe);
  // The list may already have been detached by Finaliser, in which case there is nothing to erase.
  if (listeTraces) std::erase(*listeTraces, this);
}

QString TTraceSimple::GetNomFichier() { return FNomFichierTrace; }

void TTraceSimple::Effacer() {
  std::lock_guard verrou(verrouEcriture);
  try {
    TFile::Delete(GetNomFichier());
  } catch (...) {
    // Tracing never raises into its caller, whatever failed: the file stays.
  }
}

void TTraceSimple::Activer(int32_t aNiveau) {
  std::lock_guard verrou(verrouEcriture);
  // Asking for the current level again writes no control line; a new trace, at level 0, stays
  // silent on Activer(0).
  if (aNiveau == FNiveauActivation) return;
  FNiveauActivation = aNiveau;
  // Control lines go straight to EcrireLigne, past the level test: going from 3 to 0 still writes
  // the closing line although the level is already 0.
  if (!FTracesControle) return;
  if (aNiveau <= 0)
    EcrireLigne(Traces_RS_TraceDesactivee());
  else
    EcrireLigne(Format(Traces_RS_TraceActivee(), aNiveau));
}

void TTraceSimple::Desactiver() {
  std::lock_guard verrou(verrouEcriture);
  if (FNiveauActivation == 0) return;
  // After Activer(-1) the level is -1 and the closing line has already been written, so this test
  // avoids a second one and the level just returns to 0.
  if (FTracesControle && FNiveauActivation >= 1) EcrireLigne(Traces_RS_TraceDesactivee());
  FNiveauActivation = 0;
}

void TTraceSimple::Indenter() {
  std::lock_guard verrou(verrouEcriture);
  FNiveauIndentation += 2;
}

void TTraceSimple::Desindenter() {
  std::lock_guard verrou(verrouEcriture);
  if (FNiveauIndentation >= 2) FNiveauIndentation -= 2;
}

void TTraceSimple::Tracer(const QString& aTrace, int32_t aNiveau) {
  std::lock_guard verrou(verrouEcriture);
  // At level 2, lines of level 1 and 2 are written and one of level 3 is dropped; at level 0 even
  // a line of level 0 is dropped.
  if (Ecrit(aNiveau)) EcrireLigne(aTrace);
}

void TTraceSimple::FormatterEtTracer(const QString& aFormatTrace, std::span<const TArgumentFormat> aArgs,
                                     int32_t aNiveau) {
  std::lock_guard verrou(verrouEcriture);
  // The test comes first so that a dropped line costs no formatting.
  if (Ecrit(aNiveau)) EcrireLigne(FormaterSansErreur(aFormatTrace, aArgs));
}

void TTraceSimple::TracerSi(const QString& aTrace, bool aCond, int32_t aNiveau) {
  if (aCond) Tracer(aTrace, aNiveau);
}

void TTraceSimple::Activer(const QString& aNomTrace, int32_t aNiveau) {
  std::lock_guard verrou(verrouListe);
  // verrouListe stays held during the call, so the trace's destructor cannot get past its removal
  // from the list meanwhile. The member function then takes verrouEcriture, which respects the
  // lock order.
  if (TTraceSimple* trace = TrouverTrace(aNomTrace)) trace->Activer(aNiveau);
}

void TTraceSimple::Tracer(const QString& aNomTrace, const QString& aTrace, int32_t aNiveau) {
  std::lock_guard verrou(verrouListe);
  if (TTraceSimple* trace = TrouverTrace(aNomTrace)) trace->Tracer(aTrace, aNiveau);
}

void TTraceSimple::FormatterEtTracer(const QString& aNomTrace, const QString& aFormatTrace,
                                     std::span<const TArgumentFormat> aArgs, int32_t aNiveau) {
  std::lock_guard verrou(verrouListe);
  if (TTraceSimple* trace = TrouverTrace(aNomTrace)) trace->FormatterEtTracer(aFormatTrace, aArgs, aNiveau);
}

bool TTraceSimple::Ecrirait(const QString& aNomTrace, int32_t aNiveau) {
  std::lock_guard verrou(verrouListe);
  TTraceSimple* trace = TrouverTrace(aNomTrace);
  if (!trace) return false;
  // Ecrit reads the level, hence the second lock. The answer holds for this instant: another
  // thread may change the level before the caller sends its line, and Tracer tests it again.
  std::lock_guard verrouTrace(verrouEcriture);
  return trace->Ecrit(aNiveau);
}

int32_t TTraceSimple::NiveauActivation() const {
  std::lock_guard verrou(verrouEcriture);
  return FNiveauActivation;
}

int32_t TTraceSimple::NiveauIndentation() const {
  std::lock_guard verrou(verrouEcriture);
  return FNiveauIndentation;
}

// Works from the outside in: file name, folder, opening, end position, then the text. A step that
// fails abandons the line. Callers hold verrouEcriture, which also keeps two threads from opening
// the same file against each other's sharing mode.
void TTraceSimple::EcrireLigne(const QString& ATexte) {
  try {
    const QString fichier = GetNomFichier();
    if (fichier.isEmpty()) return;
    const QString dossier = QFileInfo(fichier).path();
    // The folder is created on demand, so a trace can be set up before its folder exists.
    if (!TDirectory::Exists(dossier) && !TDirectory::CreateDirectory(dossier)) return;
    const auto flux = std::make_unique<TFileStream>(fichier, TypeOuvertureFichier::ofOuvertureOuCreation,
                                                    TypePartageFichier::pfRefusEcriture);
    // Moves to the end so that the new line follows the earlier ones; without a known end nothing
    // is written.
    if (flux->Seek(0, TSeekOrigin::soEnd) < 0) return;
    const QString espaces(FNiveauIndentation, QLatin1Char(' '));
    // The indentation comes after the date: at indentation 2, a dated line has three spaces
    // between the colon and the text, an undated one starts with two.
    const QString ligne = FTraceDatee ? Format(QStringLiteral("%s : %s%s\r\n"),
                                               Horodatage(QStringLiteral("dd/mm/yyyy hh:nn:ss:zzz")), espaces, ATexte)
                                      : Format(QStringLiteral("%s%s\r\n"), espaces, ATexte);
    const QByteArray octets = TEncodage::UTF8()->GetBytes(ligne);
    // Write takes a 32-bit count; a larger size would not survive the cast below.
    if (octets.size() > std::numeric_limits<int32_t>::max()) return;
    flux->Write(octets.constData(), int32_t(octets.size()));
  } catch (...) {
    // Tracing never raises into its caller, whatever failed: the line is lost.
  }
}

// ---------------------------------------------------------------------------
// TListeTraces

int32_t TListeTraces::Nombre() {
  std::lock_guard verrou(verrouListe);
  return listeTraces ? int32_t(listeTraces->size()) : 0;
}

void TListeTraces::Finaliser() {
  std::vector<TTraceSimple*>* liste = nullptr;
  {
    std::lock_guard verrou(verrouListe);
    // Detaches the list under the lock but deletes outside it: each trace's destructor takes
    // verrouListe itself and would deadlock if it were still held here.
    std::swap(liste, listeTraces);
  }
  if (!liste) return;
  // The list is out of reach: each trace's destructor finds nothing to remove.
  for (TTraceSimple* trace : *liste) delete trace;
  delete liste;
}

// ---------------------------------------------------------------------------
// Setting traces up

int32_t NiveauTraceRegistre(const QString& ANomValeur) {
  TRegistre registre;
  registre.SetRacine(cCleRegistreTraces);
  // The default of 0 leaves a trace switched off when its level is not configured.
  return registre.LireEntier(ANomValeur, 0);
}

QString CheminTraceDebug(IDossierSpecial* ADossiers, const QString& ANomFichier) {
  if (!ADossiers) return {};
  return TPath::Make(TPath::Make(ADossiers->GetDossierDonneesApplication(), QStringLiteral("Debug")), ANomFichier);
}

bool TracesDemandeesEnLigneDeCommande() { return TLigneDeCommande::ParametrePresent(QStringLiteral("traces")); }

// ---------------------------------------------------------------------------
// TCustomTraceur

TCustomTraceur::TCustomTraceur(const QString& ANomFichier) {
  if (!ANomFichier.isEmpty()) {
    try {
      // Held locally until the seek has succeeded: if either step raises, the file is closed again
      // and FStream stays null, which selects the memory stream below.
      auto fichier = std::make_unique<TFileStream>(ANomFichier, TypeOuvertureFichier::ofOuvertureOuCreation,
                                                   TypePartageFichier::pfRefusEcriture);
      fichier->Seek(0, TSeekOrigin::soEnd);
      FStream = std::move(fichier);
    } catch (const Exception&) {
      // Written into memory instead.
    }
  }
  if (!FStream) FStream = std::make_unique<TMemoryStream>();
}

TCustomTraceur::~TCustomTraceur() = default;

QString TCustomTraceur::TracerDebutParagraphe(const QString& /*ATypeParagraphe*/, const QString& ANomParagraphe) {
  return TracerChaine(ANomParagraphe);
}

QString TCustomTraceur::TracerChaine(const QString& AChaine) {
  if (!FActif || AChaine.isEmpty()) return {};
  QString ligne;
  try {
    ++FLigneCourante;
    if (FAvecNumerosDeLigne) ligne += Format(QStringLiteral("[ %5d ] "), FLigneCourante);
    if (FAvecDateEtHeure) ligne += Horodatage(QStringLiteral("dd/mm/yy hh:nn:ss")) + QStringLiteral(" | ");
    if (FIndentation > 0) {
      // Depth times width: depth 2 with width 2 gives four spaces. The product is computed in
      // qsizetype so that a great depth does not overflow 32 bits.
      const QString indentation(qsizetype(FIndentation) * FTailleIndent, QLatin1Char(' '));
      ligne += indentation;
      // Works on a copy because replace modifies in place. At four spaces, "a\r\nb" becomes two
      // rows each starting with four spaces; the number and date stand on the first row alone.
      ligne += QString(AChaine).replace(QStringLiteral("\r\n"), QStringLiteral("\r\n") + indentation);
    } else {
      ligne += AChaine;
    }
    ligne += QStringLiteral("\r\n");
    QByteArray octets = TEncodage::UTF8()->GetBytes(ligne);
    // The mark goes into the bytes and not into ligne, so the answer and the handler get the text
    // without it. A file reopened with content is positioned at its end and gets no second mark.
    if (FStream->Position() == 0) octets.prepend(TEncodage::UTF8()->GetPreamble());
    if (octets.size() > std::numeric_limits<int32_t>::max()) return {};
    // A short write counts as a refusal: the answer is empty and the handler is not told.
    if (FStream->Write(octets.constData(), int32_t(octets.size())) != int32_t(octets.size())) return {};
  } catch (...) {
    // Tracing never raises into its caller, whatever failed: the line is lost.
    return {};
  }
  // Stands outside the try block, so that what the handler raises is not swallowed with the
  // writing errors.
  if (FOnTraceChangeEvent) FOnTraceChangeEvent(this, ligne);
  return ligne;
}

QString TCustomTraceur::TracerChaine(const QString& AChaine, std::span<const TArgumentFormat> Args) {
  // Tested before formatting to spare that work; the other overload tests again, since the
  // formatted text may itself be empty.
  if (!FActif || AChaine.isEmpty()) return {};
  return TracerChaine(FormaterSansErreur(AChaine, Args));
}

QString TCustomTraceur::TracerFinParagraphe(const QString& /*ATypeParagraphe*/) { return {}; }

QString TCustomTraceur::TracerAttribut(const QString& ANomAttribut, const QString& AValeur) {
  return TracerChaine(ANomAttribut + QStringLiteral(" = ") + AValeur);
}

void TCustomTraceur::Effacer() {
  try {
    // Returning to position 0 is what makes the next TracerChaine write the byte-order mark again.
    // The line counter and the indentation are kept.
    FStream->Seek(0, TSeekOrigin::soBeginning);
    FStream->SetSize(0);
  } catch (...) {
    // Tracing never raises into its caller, whatever failed: the file stays as it is.
  }
}

// The floor of 0 absorbs a paragraph end without a beginning: 0 - 1 is stored as 0.
void TCustomTraceur::SetIndentation(int32_t AValeur) { FIndentation = std::max(AValeur, 0); }

void TCustomTraceur::SetTailleIndent(int32_t AValeur) { FTailleIndent = std::clamp(AValeur, 1, 8); }

// ---------------------------------------------------------------------------
// TTraceurTexte

QString TTraceurTexte::TracerDebutParagraphe(const QString& ATypeParagraphe, const QString& ANomParagraphe) {
  const QString ligne = TCustomTraceur::TracerDebutParagraphe(ATypeParagraphe, ANomParagraphe);
  // Raised after the name is written, so the name stands at the outer depth and its content one
  // deeper. This happens even while the tracer is inactive, which keeps beginnings and ends paired
  // if it is switched on in between.
  SetIndentation(Indentation() + 1);
  return ligne;
}

QString TTraceurTexte::TracerFinParagraphe(const QString& ATypeParagraphe) {
  SetIndentation(Indentation() - 1);
  return TCustomTraceur::TracerFinParagraphe(ATypeParagraphe);
}

KS_CLASSE_DEFINIE(TTraceSimple)
KS_CLASSE_DEFINIE(TListeTraces)
KS_CLASSE_DEFINIE(TCustomTraceur)
KS_CLASSE_DEFINIE(TTraceurTexte)

}  // namespace ks
