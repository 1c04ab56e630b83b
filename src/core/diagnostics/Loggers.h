// Loggers: a small logging layer that separates what is logged (a logger)
// from where its text goes (a text sink).
//
// Sinks: TNilStorage discards; TUTF8StreamStorage writes UTF-8 to a stream
// it does not own (a space is " ", a line end CR LF); TDualStorage writes to
// two sinks it does not own, the first then the second; TDbgStorage, the
// sink of the debug loggers, collects the text in a memory stream it owns,
// with a pending line end written just before the next line break.
//
// Loggers: TLogger writes through the sink it owns, each line starting with
// its prefixes; TDbgIndenter adds blocks (push) and indentation in three
// styles; TDbgTagLogger adds a set of tagged objects, and writes what is
// logged with an object only when that object is tagged. Every writing
// operation answers the logger, so that calls can be chained.
//
// Process-wide loggers (TLoggersGlobaux): one TNilLogger shared by the whole
// program (writing nowhere), and the global debug logger, a TDebugLogger set
// to YAML-style indentation. Both are made on first use and freed by the
// finalisation pass; nobody else frees them.
//
// Loggers never raise to their callers: a malformed format is written as its
// text, and bytes a stream refuses are lost.
//
// Threads: a sink and a logger belong to one thread at a time. The global
// loggers may be made from any thread; writing to them is the caller's
// thread's business.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

class TStream;
class TMemoryStream;

// ---------------------------------------------------------------------------
// Text sinks

class TTextStorage : public TObject {
  KS_CLASSE_DECLAREE(TTextStorage, TObject)
 public:
  TTextStorage() = default;
  TTextStorage(const TTextStorage&) = delete;
  TTextStorage& operator=(const TTextStorage&) = delete;

  // Empties the destination.
  virtual void clear() = 0;
  // Appends ATexte.
  virtual void ad(const QString& ATexte) = 0;
  // Appends one space.
  virtual void ad_() = 0;
  // Ends the line.
  virtual void adln() = 0;
};

// Discards everything.
class TNilStorage : public TTextStorage {
  KS_CLASSE_DECLAREE(TNilStorage, TTextStorage)
 public:
  void clear() override {}
  void ad(const QString&) override {}
  void ad_() override {}
  void adln() override {}
};

// Writes UTF-8 to a stream, without byte-order mark.
class TUTF8StreamStorage : public TTextStorage {
  KS_CLASSE_DECLAREE(TUTF8StreamStorage, TTextStorage)
 public:
  // AStream is not owned and must outlive the sink.
  explicit TUTF8StreamStorage(TStream* AStream) : FStream(AStream) {}

  // Sets the stream's size to 0; a stream that refuses is left as it is.
  void clear() override;
  // The UTF-8 bytes of ATexte at the stream's position (nothing when empty).
  void ad(const QString& ATexte) override;
  // ad(" ").
  void ad_() override;
  // ad of CR LF.
  void adln() override;

  TStream* Stream() const { return FStream; }

 private:
  TStream* FStream;
};

// Writes to two sinks: each operation goes to the first, then the second.
class TDualStorage : public TTextStorage {
  KS_CLASSE_DECLAREE(TDualStorage, TTextStorage)
 public:
  // The sinks are not owned and must outlive this one.
  TDualStorage(TTextStorage* AStorage1, TTextStorage* AStorage2) : FStorage1(AStorage1), FStorage2(AStorage2) {}

  void clear() override;
  void ad(const QString& ATexte) override;
  void ad_() override;
  void adln() override;

  TTextStorage* Storage1() const { return FStorage1; }
  TTextStorage* Storage2() const { return FStorage2; }

 protected:
  TTextStorage* FStorage1;
  TTextStorage* FStorage2;
};

// A UTF-8 sink over a memory stream (not owned).
class TMemStreamStorage : public TUTF8StreamStorage {
  KS_CLASSE_DECLAREE(TMemStreamStorage, TUTF8StreamStorage)
 public:
  explicit TMemStreamStorage(TMemoryStream* AStream);
};

// The sink of the debug loggers: a TMemStreamStorage over its own memory
// stream, then a TNilStorage; it owns the stream and both sinks.
class TDbgStorage : public TDualStorage {
  KS_CLASSE_DECLAREE(TDbgStorage, TDualStorage)
 public:
  TDbgStorage();
  ~TDbgStorage() override;

  // Appends the pending line end to both sinks and empties it, then ends the
  // line in both.
  void adln() override;

  // The text written just before the next line break (then forgotten).
  const QString& LineEnd() const { return FLineEnd; }
  void SetLineEnd(const QString& ALineEnd) { FLineEnd = ALineEnd; }
  // The memory stream that collects the text.
  TMemoryStream& MemStream() const { return *FMemStream; }

 private:
  std::unique_ptr<TMemoryStream> FMemStream;
  std::unique_ptr<TTextStorage> FMemStorage;
  std::unique_ptr<TTextStorage> FNilStorage;
  QString FLineEnd;
};

// ---------------------------------------------------------------------------
// Loggers

class TLogger : public TObject {
  KS_CLASSE_DECLAREE(TLogger, TObject)
 public:
  // Writes through AStorage, which it owns. REQUIRES: AStorage not null.
  explicit TLogger(std::unique_ptr<TTextStorage> AStorage);
  ~TLogger() override;
  TLogger(const TLogger&) = delete;
  TLogger& operator=(const TLogger&) = delete;

  // Empties the sink; the next text starts a line. Answers the logger.
  virtual TLogger& Clear();

  // Appends a value (the prefixes first at the start of a line). Reals are
  // written in the product's general format, Booleans as "True" or "False".
  TLogger& ad(const QString& AValeur);
  TLogger& ad(const char* AValeur) { return ad(QString::fromUtf8(AValeur)); }
  TLogger& ad(double AValeur);
  TLogger& ad(uint16_t AValeur);
  TLogger& ad(int32_t AValeur);
  TLogger& ad(uint32_t AValeur);
  TLogger& ad(bool AValeur);
  // Appends one space; with a value, the value then one space.
  TLogger& ad_();
  template <class T>
  TLogger& ad_(const T& AValeur) {
    ad(AValeur);
    return ad_();
  }
  // Ends the line; with a value, the value then the end of the line.
  TLogger& adln();
  template <class T>
  TLogger& adln(const T& AValeur) {
    ad(AValeur);
    return adln();
  }
  // Format (RoutinesTexte.h) of AFormat and the arguments, then the end of
  // the line; a format that Format refuses is written as it stands.
  template <class... T>
  TLogger& adfln(const QString& AFormat, const T&... AArguments) {
    const std::array<TArgumentFormat, sizeof...(T)> arguments{TArgumentFormat(AArguments)...};
    return adflnTableau(AFormat, arguments);
  }
  TLogger& adflnTableau(const QString& AFormat, std::span<const TArgumentFormat> AArguments);

  // Adds a prefix, written after the others at the start of every line.
  void PushPrefixe(const QString& APrefixe);
  // Removes the last prefix added (nothing when there is none).
  void PopPrefixe();
  const QStringList& Prefixes() const { return FPrefixes; }

  TTextStorage& Storage() const { return *FStorage; }

 protected:
  // True once the current line has its prefixes.
  bool FPrefixWritten = false;

 private:
  // The prefixes, when the line does not have them yet.
  void EcrirePrefixes();

  std::unique_ptr<TTextStorage> FStorage;
  QStringList FPrefixes;
};

// The logger that writes nowhere: one instance for the whole program.
class TNilLogger : public TLogger {
  KS_CLASSE_DECLAREE(TNilLogger, TLogger)
 public:
  // The shared instance (its sink is a TNilStorage).
  static TNilLogger* Create();

 private:
  friend class TLoggersGlobaux;
  TNilLogger();
  ~TNilLogger() override;
};

// A logger over a new debug sink.
class TBaseDbgLogger : public TLogger {
  KS_CLASSE_DECLAREE(TBaseDbgLogger, TLogger)
 public:
  TBaseDbgLogger();

  // The logger's sink.
  TDbgStorage& DbgStorage() const { return *FDbgStorage; }

 private:
  TDbgStorage* FDbgStorage;  // owned as the logger's sink
};

// What push answers: the block stays open as long as a reference to it is
// held. REQUIRES: it is released before its logger is destroyed.
struct IIndentInterface : virtual IInterface {
  KS_INTERFACE(IIndentInterface, "{45CC9A8E-CA43-4FF9-A761-BA4831E5ADDF}")

 protected:
  ~IIndentInterface() = default;
};

// The indentation styles of the blocks, each level indenting by two spaces:
//   indArrow: "> name" opens a block, "< name" closes it;
//   indXML:   "<name>" opens it, "</name>" closes it;
//   indYAML:  "name:" opens it, nothing closes it.
enum class TypeIndentStyle : uint8_t { indArrow, indXML, indYAML };

class TDbgIndenter : public TBaseDbgLogger {
  KS_CLASSE_DECLAREE(TDbgIndenter, TBaseDbgLogger)
 public:
  // No block open, style indArrow.
  TDbgIndenter();

  void IndentArrow() { FIndentStyle = TypeIndentStyle::indArrow; }
  void IndentXML() { FIndentStyle = TypeIndentStyle::indXML; }
  void IndentYAML() { FIndentStyle = TypeIndentStyle::indYAML; }
  TypeIndentStyle IndentStyle() const { return FIndentStyle; }

  // Writes the opening line of a block named ABlock and indents the lines
  // that follow; the block closes when the answer is released.
  Ptr<IIndentInterface> push(const QString& ABlock);
  // Writes ATexte, after the indentation at the start of a line.
  TDbgIndenter& log(const QString& ATexte);
  // log, then one space.
  TDbgIndenter& log_(const QString& ATexte);
  // log, then the end of the line.
  TDbgIndenter& logln(const QString& ATexte);

  // The blocks open, the innermost last.
  const QStringList& BlockNames() const { return FBlockNames; }
  const QString& IndentStr() const { return FIndentStr; }

 private:
  friend class TBlocIndentation;
  // Closes the innermost block.
  void pop();

  QString FIndentStr;
  QStringList FBlockNames;
  TypeIndentStyle FIndentStyle = TypeIndentStyle::indArrow;
};

class TDbgTagLogger : public TDbgIndenter {
  KS_CLASSE_DECLAREE(TDbgTagLogger, TDbgIndenter)
 public:
  TDbgTagLogger() = default;

  // Tags AObjet (not owned; only its address is kept).
  void Tag(const TObject* AObjet);
  void Untag(const TObject* AObjet);
  void ClearTags();
  bool isTagged(const TObject* AObjet) const;
  bool isNotTagged(const TObject* AObjet) const { return !isTagged(AObjet); }

  using TDbgIndenter::log;
  using TDbgIndenter::log_;
  using TDbgIndenter::logln;
  using TDbgIndenter::push;
  // As without AObjet when AObjet is tagged; nothing otherwise (push then
  // answers nil).
  Ptr<IIndentInterface> push(const TObject* AObjet, const QString& ABlock);
  TDbgTagLogger& log(const TObject* AObjet, const QString& ATexte);
  TDbgTagLogger& log_(const TObject* AObjet, const QString& ATexte);
  TDbgTagLogger& logln(const TObject* AObjet, const QString& ATexte);

 private:
  std::unordered_map<const TObject*, bool> FTaggedObjects;
};

class TDebugLogger : public TDbgTagLogger {
  KS_CLASSE_DECLAREE(TDebugLogger, TDbgTagLogger)
 public:
  TDebugLogger() = default;
};

// ---------------------------------------------------------------------------
// The process-wide loggers.

class TLoggersGlobaux : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TLoggersGlobaux, TClasseFinalisable)
 public:
  // The shared TNilLogger, made on first use.
  static TNilLogger* NilLogger();
  // The global debug logger, made on first use with YAML-style indentation.
  static TDebugLogger* DebugLogger();
  // Frees the debug logger, then the shared TNilLogger; the next use makes
  // them again.
  static void Finaliser();
};

}  // namespace ks
