// Traces: the program's two ways of writing diagnostic text, both in UTF-8.
//
// TTraceSimple is a named file trace ("Reseau", "EtatsServeur", ...): a file
// and an activation level. A line is appended when the trace's level is at
// least the line's; a level of 0 or less switches the trace off. Each line is
// written by opening the file (others may only read it meanwhile), appending,
// and closing it, so a trace survives a crash and can be read while the
// program runs. Lines end with CR LF and carry no byte-order mark; a dated
// line starts with "dd/mm/yyyy hh:nn:ss:zzz : " (time from Horloge()).
// Every trace alive is kept in a process-wide list (not owning) where it is
// found by its exact name; the finalisation pass frees the traces still in
// it. The owner of a trace usually places its file in the "Debug" folder of
// the application's data folder and reads its level from the current user's
// registry key "Software\Quarn Solvane\Traces", a value named after the trace
// (CheminTraceDebug, NiveauTraceRegistre).
//
// TCustomTraceur / TTraceurTexte write indented, optionally numbered and
// dated lines on a stream they own: a file kept open (others may only read
// it), or memory when there is no file or it cannot be opened. The first
// bytes written at position 0 are preceded by the byte-order mark EF BB BF.
//
// Tracing never raises: a line that cannot be written is lost. A malformed
// format is traced as its text, unformatted, rather than losing the line.
//
// Threads: a TTraceSimple may be written, activated, indented and found by
// name from any thread. The list of traces has its own lock, and every line,
// level and indentation change is made under one process-wide lock, so two
// threads tracing at once never lose a line to each other (the file's sharing
// would refuse the second opening). An opening by another process can still
// refuse a line, which is then lost. A trace is created and destroyed by its
// owner, and nobody uses its pointer once it is destroyed; a trace found by
// name is used under the list's lock, so destroying it waits for that use.
// A TCustomTraceur belongs to one thread.
//
// A caller that has no trace simply keeps a null pointer and tests it; the
// class forms that take a trace's name do nothing when no trace has it.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

#include "core/objects/ClasseFinalisable.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

struct IDossierSpecial;

// The registry key whose values give the traces' levels.
inline const QString cCleRegistreTraces = QStringLiteral("Software\\Quarn Solvane\\Traces");

class TTraceSimple : public TObject {
  KS_CLASSE_DECLAREE(TTraceSimple, TObject)
 public:
  // Sets the fields, level 0 and indentation 0, and adds the trace to the list.
  TTraceSimple(const QString& aNomTrace, const QString& aNomFichier, bool aTraceDatee, int32_t aNbNiveaux,
               bool aTracesDeControle);
  // Desactiver, then removes the trace from the list. A class that answers
  // another file through GetNomFichier calls Desactiver in its own destructor.
  ~TTraceSimple() override;
  TTraceSimple(const TTraceSimple&) = delete;
  TTraceSimple& operator=(const TTraceSimple&) = delete;

  // The file written; FNomFichierTrace here.
  virtual QString GetNomFichier();

  // Deletes the trace's file.
  void Effacer();
  // When aNiveau differs from the level: takes it and, with control lines,
  // writes "Trace activée (%d)." or, for 0 or less, "Trace désactivée.",
  // whatever the levels.
  void Activer(int32_t aNiveau);
  // When the level is not 0: writes "Trace désactivée." with control lines
  // if the level was at least 1, then sets the level to 0.
  void Desactiver();
  // Two more spaces before each line.
  void Indenter();
  // Two spaces less, when there are at least two.
  void Desindenter();
  // Writes aTrace when the trace is on (level above 0) at a level of at
  // least aNiveau.
  void Tracer(const QString& aTrace, int32_t aNiveau);
  // As Tracer, with aFormatTrace formatted with aArgs only when written.
  void FormatterEtTracer(const QString& aFormatTrace, std::span<const TArgumentFormat> aArgs, int32_t aNiveau);
  void FormatterEtTracer(const QString& aFormatTrace, std::initializer_list<TArgumentFormat> aArgs,
                         int32_t aNiveau) {
    FormatterEtTracer(aFormatTrace, std::span<const TArgumentFormat>(aArgs.begin(), aArgs.size()), aNiveau);
  }
  // As Tracer when aCond is true.
  void TracerSi(const QString& aTrace, bool aCond, int32_t aNiveau);

  // The class forms: the same on the trace named exactly aNomTrace (the first
  // one in the list); nothing when there is none.
  static void Activer(const QString& aNomTrace, int32_t aNiveau);
  static void Tracer(const QString& aNomTrace, const QString& aTrace, int32_t aNiveau);
  static void FormatterEtTracer(const QString& aNomTrace, const QString& aFormatTrace,
                                std::span<const TArgumentFormat> aArgs, int32_t aNiveau);
  // Whether a line of level aNiveau on that trace would be written: a caller
  // in a hot path asks first and builds its line only then.
  static bool Ecrirait(const QString& aNomTrace, int32_t aNiveau);
  static void FormatterEtTracer(const QString& aNomTrace, const QString& aFormatTrace,
                                std::initializer_list<TArgumentFormat> aArgs, int32_t aNiveau) {
    FormatterEtTracer(aNomTrace, aFormatTrace, std::span<const TArgumentFormat>(aArgs.begin(), aArgs.size()),
                      aNiveau);
  }

  const QString& NomTrace() const { return FNomTrace; }
  const QString& NomFichierTrace() const { return FNomFichierTrace; }
  // The number of levels the trace offers (informative).
  int32_t NbNiveaux() const { return FNbNiveaux; }
  bool TraceDatee() const { return FTraceDatee; }
  bool TracesControle() const { return FTracesControle; }
  int32_t NiveauActivation() const;
  int32_t NiveauIndentation() const;

 private:
  // Whether a line of level aNiveau is written. REQUIRES: the writing lock.
  bool Ecrit(int32_t aNiveau) const { return FNiveauActivation > 0 && FNiveauActivation >= aNiveau; }
  // Appends one line to the file, never raising. REQUIRES: the writing lock.
  void EcrireLigne(const QString& ATexte);

  QString FNomTrace;
  QString FNomFichierTrace;
  int32_t FNbNiveaux;
  int32_t FNiveauActivation = 0;
  int32_t FNiveauIndentation = 0;
  bool FTraceDatee;
  bool FTracesControle;
};

// The process-wide list of traces, made on first use.
class TListeTraces : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TListeTraces, TClasseFinalisable)
 public:
  // How many traces are alive.
  static int32_t Nombre();
  // Frees every trace still in the list, then the list.
  static void Finaliser();
};

// The level of the trace whose registry value is ANomValeur, under
// cCleRegistreTraces in the current user's hive; 0 when absent or unreadable.
int32_t NiveauTraceRegistre(const QString& ANomValeur);
// ANomFichier in the folder "Debug" of the application's data folder; the
// empty text without ADossiers.
QString CheminTraceDebug(IDossierSpecial* ADossiers, const QString& ANomFichier);
// True when the command line carries the switch "traces".
bool TracesDemandeesEnLigneDeCommande();

// ---------------------------------------------------------------------------
// Structured text traces.

class TCustomTraceur;
// Told of every line written, with the tracer and the line.
using TTraceChangeEvent = std::function<void(TCustomTraceur* ATraceur, const QString& ALigne)>;

class TCustomTraceur : public TObject {
  KS_CLASSE_DECLAREE(TCustomTraceur, TObject)
 public:
  // With a file name: the file opened for writing at its end (created when
  // missing), others allowed to read only; a memory stream when it cannot be
  // opened or created, or without a file name.
  explicit TCustomTraceur(const QString& ANomFichier = QString());
  // Frees the stream (and so closes the file).
  ~TCustomTraceur() override;
  TCustomTraceur(const TCustomTraceur&) = delete;
  TCustomTraceur& operator=(const TCustomTraceur&) = delete;

  // Writes ANomParagraphe as a line (the type is not written); answers it.
  virtual QString TracerDebutParagraphe(const QString& ATypeParagraphe, const QString& ANomParagraphe);
  // Writes AChaine as a line, numbered, dated and indented as set, every
  // CR LF in it followed by the indent; answers the line written (without
  // byte-order mark), or the empty string when inactive, for an empty text,
  // or when the stream refused it.
  virtual QString TracerChaine(const QString& AChaine);
  // TracerChaine of AChaine formatted with Args.
  virtual QString TracerChaine(const QString& AChaine, std::span<const TArgumentFormat> Args);
  QString TracerChaine(const QString& AChaine, std::initializer_list<TArgumentFormat> Args) {
    return TracerChaine(AChaine, std::span<const TArgumentFormat>(Args.begin(), Args.size()));
  }
  // Writes nothing; answers the empty string.
  virtual QString TracerFinParagraphe(const QString& ATypeParagraphe);
  // Writes "name = value" as a line; answers it.
  virtual QString TracerAttribut(const QString& ANomAttribut, const QString& AValeur);

  // Empties the output: a memory stream is cleared, a file cut to size 0;
  // the next line starts again with the byte-order mark.
  void Effacer();

  bool Actif() const { return FActif; }
  void SetActif(bool AValeur) { FActif = AValeur; }
  int32_t Indentation() const { return FIndentation; }
  // A negative depth is stored as 0.
  void SetIndentation(int32_t AValeur);
  int32_t TailleIndent() const { return FTailleIndent; }
  // Stored clamped to 1..8.
  void SetTailleIndent(int32_t AValeur);
  // The output stream, owned by the tracer.
  TStream* Stream() const { return FStream.get(); }
  // The number of lines written so far.
  int32_t LigneCourante() const { return FLigneCourante; }
  bool AvecNumerosDeLigne() const { return FAvecNumerosDeLigne; }
  void SetAvecNumerosDeLigne(bool AValeur) { FAvecNumerosDeLigne = AValeur; }
  bool AvecDateEtHeure() const { return FAvecDateEtHeure; }
  void SetAvecDateEtHeure(bool AValeur) { FAvecDateEtHeure = AValeur; }
  // Called after each line written; what the handler raises reaches the caller.
  const TTraceChangeEvent& OnTraceChangeEvent() const { return FOnTraceChangeEvent; }
  void SetOnTraceChangeEvent(TTraceChangeEvent AEvenement) { FOnTraceChangeEvent = std::move(AEvenement); }

 private:
  bool FActif = true;
  int32_t FIndentation = 0;
  int32_t FTailleIndent = 2;
  std::unique_ptr<TStream> FStream;
  int32_t FLigneCourante = 0;
  bool FAvecNumerosDeLigne = false;
  bool FAvecDateEtHeure = false;
  TTraceChangeEvent FOnTraceChangeEvent;
};

// A tracer whose paragraphs indent their content by one depth.
class TTraceurTexte : public TCustomTraceur {
  KS_CLASSE_DECLAREE(TTraceurTexte, TCustomTraceur)
 public:
  using TCustomTraceur::TCustomTraceur;

  // Writes the name, then one depth more.
  QString TracerDebutParagraphe(const QString& ATypeParagraphe, const QString& ANomParagraphe) override;
  // One depth less; writes nothing.
  QString TracerFinParagraphe(const QString& ATypeParagraphe) override;
};

}  // namespace ks
