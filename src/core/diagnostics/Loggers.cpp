/*
 * Builds text lines out of small appends and passes them to a replaceable sink. A text call on a
 * logger first makes sure the current line has its prefixes, then writes to the sink; ending the
 * line clears the flag FPrefixWritten, so the next text starts afresh. The indenting logger reads
 * that same flag to decide when to add indentation, and its blocks close through reference-counted
 * objects that call back into it. The tagged calls test the object, then forward to the untagged
 * ones. The two global loggers share one mutex and one registration flag.
 */
#include "core/diagnostics/Loggers.h"

#include <mutex>

#include "core/objects/Exception.h"
#include "core/system/Stream.h"

namespace ks {

// ---------------------------------------------------------------------------
// Sinks

void TUTF8StreamStorage::clear() {
  try {
    FStream->SetSize(0);
  } catch (const Exception&) {
    // A stream that cannot be cut (a device, a pipe) keeps what it holds.
  }
}

void TUTF8StreamStorage::ad(const QString& ATexte) {
  // An empty text costs no stream call; TDbgStorage::adln relies on this when no line end is
  // pending.
  if (ATexte.isEmpty()) return;
  const QByteArray octets = ATexte.toUtf8();
  FStream->Write(octets.constData(), int32_t(octets.size()));
}

void TUTF8StreamStorage::ad_() { ad(QStringLiteral(" ")); }

void TUTF8StreamStorage::adln() { ad(QStringLiteral("\r\n")); }

void TDualStorage::clear() {
  FStorage1->clear();
  FStorage2->clear();
}

void TDualStorage::ad(const QString& ATexte) {
  FStorage1->ad(ATexte);
  FStorage2->ad(ATexte);
}

void TDualStorage::ad_() {
  FStorage1->ad_();
  FStorage2->ad_();
}

void TDualStorage::adln() {
  FStorage1->adln();
  FStorage2->adln();
}

TMemStreamStorage::TMemStreamStorage(TMemoryStream* AStream) : TUTF8StreamStorage(AStream) {}

TDbgStorage::TDbgStorage()
    : TDualStorage(nullptr, nullptr),
      FMemStream(std::make_unique<TMemoryStream>()),
      FMemStorage(std::make_unique<TMemStreamStorage>(FMemStream.get())),
      FNilStorage(std::make_unique<TNilStorage>()) {
  // The base is built before the members exist, so it receives null pointers and the real sinks
  // are set here.
  FStorage1 = FMemStorage.get();
  FStorage2 = FNilStorage.get();
}

// The sinks go before the stream they write to (members in reverse order).
TDbgStorage::~TDbgStorage() = default;

void TDbgStorage::adln() {
  // The text goes out before the break, so it ends the current line. It is cleared at once and
  // thus appears on one line only: with " #" pending, "a" gives "a #" and the following line has
  // no suffix.
  TDualStorage::ad(FLineEnd);
  FLineEnd.clear();
  TDualStorage::adln();
}

// ---------------------------------------------------------------------------
// TLogger

TLogger::TLogger(std::unique_ptr<TTextStorage> AStorage) : FStorage(std::move(AStorage)) {}

TLogger::~TLogger() = default;

TLogger& TLogger::Clear() {
  FStorage->clear();
  // Prefixes, open blocks and indentation survive a Clear; only the line state restarts.
  FPrefixWritten = false;
  return *this;
}

void TLogger::EcrirePrefixes() {
  if (FPrefixWritten) return;
  // Set even when there are no prefixes, because TDbgIndenter::log takes this flag as "the line
  // has begun".
  FPrefixWritten = true;
  for (const QString& prefixe : FPrefixes) FStorage->ad(prefixe);
}

TLogger& TLogger::ad(const QString& AValeur) {
  EcrirePrefixes();
  FStorage->ad(AValeur);
  return *this;
}

TLogger& TLogger::ad(double AValeur) { return ad(FloatToStr(AValeur, TFormatSettings())); }

TLogger& TLogger::ad(uint16_t AValeur) { return ad(QString::number(AValeur)); }

TLogger& TLogger::ad(int32_t AValeur) { return ad(QString::number(AValeur)); }

TLogger& TLogger::ad(uint32_t AValeur) { return ad(QString::number(AValeur)); }

TLogger& TLogger::ad(bool AValeur) { return ad(AValeur ? QStringLiteral("True") : QStringLiteral("False")); }

TLogger& TLogger::ad_() {
  EcrirePrefixes();
  FStorage->ad_();
  return *this;
}

// Ending a line that has no text writes no prefixes, whereas logln with an empty text writes both
// prefixes and indentation.
TLogger& TLogger::adln() {
  FStorage->adln();
  FPrefixWritten = false;
  return *this;
}

TLogger& TLogger::adflnTableau(const QString& AFormat, std::span<const TArgumentFormat> AArguments) {
  QString texte;
  try {
    // Formatting finishes before anything is written, so a refused format leaves no partial text
    // on the line.
    texte = FormatTableau(AFormat, AArguments);
  } catch (const EConvertError&) {
    texte = AFormat;
  }
  return adln(texte);
}

// A prefix added once the current line has begun shows from the next line on.
void TLogger::PushPrefixe(const QString& APrefixe) { FPrefixes.append(APrefixe); }

void TLogger::PopPrefixe() {
  if (!FPrefixes.isEmpty()) FPrefixes.removeLast();
}

// ---------------------------------------------------------------------------
// TNilLogger

TNilLogger::TNilLogger() : TLogger(std::make_unique<TNilStorage>()) {}

TNilLogger::~TNilLogger() = default;

TNilLogger* TNilLogger::Create() { return TLoggersGlobaux::NilLogger(); }

// ---------------------------------------------------------------------------
// Debug loggers

TBaseDbgLogger::TBaseDbgLogger()
    : TLogger(std::make_unique<TDbgStorage>()), FDbgStorage(static_cast<TDbgStorage*>(&Storage())) {}

// The block a push opened; closes it when its last reference goes.
class TBlocIndentation : public TObjetInterfacable, public virtual IIndentInterface {
  KS_CLASSE(TBlocIndentation, TObjetInterfacable)
  KS_INTERFACES(IIndentInterface)
 public:
  explicit TBlocIndentation(TDbgIndenter* AIndenter) : TObjetInterfacable(true), FIndenter(AIndenter) {}

 protected:
  void Destroy() override {
    // Must come first: the base Destroy may end this object's life, and FIndenter is read here.
    FIndenter->pop();
    TObjetInterfacable::Destroy();
  }

 private:
  TDbgIndenter* FIndenter;
};

TDbgIndenter::TDbgIndenter() = default;

namespace {
const QString cIndentation = QStringLiteral("  ");
}

// The opening line is logged before the indentation grows, so it sits at the parent's level. In
// YAML style, push("a"), push("b") and logln("x") give "a:", "  b:" and "    x".
Ptr<IIndentInterface> TDbgIndenter::push(const QString& ABlock) {
  switch (FIndentStyle) {
    case TypeIndentStyle::indArrow: logln("> " + ABlock); break;
    case TypeIndentStyle::indXML: logln("<" + ABlock + ">"); break;
    case TypeIndentStyle::indYAML: logln(ABlock + ":"); break;
  }
  FBlockNames.append(ABlock);
  FIndentStr += cIndentation;
  return Nouveau<TBlocIndentation>(this);
}

// Closes the last name in the list, whichever reference was released, so blocks must be released
// innermost first. With "a" then "b" open, releasing the block of "a" first writes "< b". The
// style used is the one set now, so changing it while a block is open gives unmatched opening and
// closing lines.
void TDbgIndenter::pop() {
  if (FBlockNames.isEmpty()) return;
  const QString bloc = FBlockNames.takeLast();
  // Shortened before the closing line is logged, which aligns that line with the opening one.
  FIndentStr.chop(cIndentation.size());
  switch (FIndentStyle) {
    case TypeIndentStyle::indArrow: logln("< " + bloc); break;
    case TypeIndentStyle::indXML: logln("</" + bloc + ">"); break;
    case TypeIndentStyle::indYAML: break;
  }
}

TDbgIndenter& TDbgIndenter::log(const QString& ATexte) {
  // Goes through ad, so a line reads prefixes, indentation, text. That call also sets
  // FPrefixWritten, so a second log on the same line adds no indentation.
  if (!FPrefixWritten) ad(FIndentStr);
  ad(ATexte);
  return *this;
}

TDbgIndenter& TDbgIndenter::log_(const QString& ATexte) {
  log(ATexte);
  ad_();
  return *this;
}

TDbgIndenter& TDbgIndenter::logln(const QString& ATexte) {
  log(ATexte);
  adln();
  return *this;
}

// The key is the address alone, so untag an object before it is destroyed; otherwise a new object
// at the same address would count as tagged.
void TDbgTagLogger::Tag(const TObject* AObjet) { FTaggedObjects[AObjet] = true; }

void TDbgTagLogger::Untag(const TObject* AObjet) { FTaggedObjects.erase(AObjet); }

void TDbgTagLogger::ClearTags() { FTaggedObjects.clear(); }

bool TDbgTagLogger::isTagged(const TObject* AObjet) const {
  const auto trouve = FTaggedObjects.find(AObjet);
  return trouve != FTaggedObjects.end() && trouve->second;
}

Ptr<IIndentInterface> TDbgTagLogger::push(const TObject* AObjet, const QString& ABlock) {
  // For an untagged object no block is opened, so the null answer has nothing to close and the
  // indentation stays as it was.
  return isTagged(AObjet) ? push(ABlock) : Ptr<IIndentInterface>();
}

TDbgTagLogger& TDbgTagLogger::log(const TObject* AObjet, const QString& ATexte) {
  if (isTagged(AObjet)) log(ATexte);
  return *this;
}

TDbgTagLogger& TDbgTagLogger::log_(const TObject* AObjet, const QString& ATexte) {
  if (isTagged(AObjet)) log_(ATexte);
  return *this;
}

TDbgTagLogger& TDbgTagLogger::logln(const TObject* AObjet, const QString& ATexte) {
  if (isTagged(AObjet)) logln(ATexte);
  return *this;
}

// ---------------------------------------------------------------------------
// The process-wide loggers

namespace {
struct TEtatLoggers {
  std::mutex Verrou;
  TNilLogger* NilLogger = nullptr;
  TDebugLogger* DebugLogger = nullptr;
  // True once the class is registered for finalisation, on behalf of both loggers.
  bool Enregistre = false;
};

TEtatLoggers& EtatLoggers() {
  static TEtatLoggers etat;
  return etat;
}
}  // namespace

TNilLogger* TLoggersGlobaux::NilLogger() {
  TEtatLoggers& etat = EtatLoggers();
  bool enregistrer = false;
  TNilLogger* logger;
  {
    std::lock_guard verrou(etat.Verrou);
    if (!etat.NilLogger) {
      etat.NilLogger = new TNilLogger();
      // Only the first logger made registers: exchange returns false for it, then true for the
      // other one.
      enregistrer = !std::exchange(etat.Enregistre, true);
    }
    logger = etat.NilLogger;
  }
  // Done outside the lock, since std::mutex is not recursive and a call from there back into this
  // class would deadlock.
  if (enregistrer) EnregistrerFinalisation(Class());
  return logger;
}

TDebugLogger* TLoggersGlobaux::DebugLogger() {
  TEtatLoggers& etat = EtatLoggers();
  bool enregistrer = false;
  TDebugLogger* logger;
  {
    std::lock_guard verrou(etat.Verrou);
    if (!etat.DebugLogger) {
      auto nouveau = std::make_unique<TDebugLogger>();
      // The style is set before the pointer is stored, so no thread can obtain the logger in arrow
      // style.
      nouveau->IndentYAML();
      etat.DebugLogger = nouveau.release();
      enregistrer = !std::exchange(etat.Enregistre, true);
    }
    logger = etat.DebugLogger;
  }
  if (enregistrer) EnregistrerFinalisation(Class());
  return logger;
}

// Pointers obtained earlier dangle after this, and any block still open on the debug logger must
// have been released before.
void TLoggersGlobaux::Finaliser() {
  TEtatLoggers& etat = EtatLoggers();
  std::lock_guard verrou(etat.Verrou);
  delete std::exchange(etat.DebugLogger, nullptr);
  delete std::exchange(etat.NilLogger, nullptr);
  // Lets the next logger made register the class again.
  etat.Enregistre = false;
}

KS_CLASSE_DEFINIE(TTextStorage)
KS_CLASSE_DEFINIE(TNilStorage)
KS_CLASSE_DEFINIE(TUTF8StreamStorage)
KS_CLASSE_DEFINIE(TDualStorage)
KS_CLASSE_DEFINIE(TMemStreamStorage)
KS_CLASSE_DEFINIE(TDbgStorage)
KS_CLASSE_DEFINIE(TLogger)
KS_CLASSE_DEFINIE(TNilLogger)
KS_CLASSE_DEFINIE(TBaseDbgLogger)
KS_CLASSE_DEFINIE(TDbgIndenter)
KS_CLASSE_DEFINIE(TDbgTagLogger)
KS_CLASSE_DEFINIE(TDebugLogger)
KS_CLASSE_DEFINIE(TLoggersGlobaux)

}  // namespace ks
