// Commands to byte blocks and back: a command as the journal holds its
// bytes, written and read by an instance of the current base-file formatter
// class (the command fields are stated in
// database/commandes/CommandesModifications.h, what frames them in the
// journal in the base-file formatter).
//
// Replay: LireCommandes applies every command of a byte block; a command that
// cannot be read or applied does not stop the others, and its error is kept:
// the errors are answered together, written to the "Base" journal, and the
// base (when given) is marked for verification.
//
// Threads: the main thread, like the base. Ownership: the reader-writer owns
// its working stream and formatters; it keeps the list and the context
// counted and the in-memory base without owning it.
#pragma once

#include "core/objects/Interface.h"
#include "core/objects/Objet.h"
#include "database/commandes/CommandesModifications.h"

namespace ks {

class TBaseXi;
class TBinaryFormatter;
class TMemoryStream;
class TNetFormatter;
struct IContexteSerialisation;
struct IListeNetFormatterClass;

class TLectureEcritureCommandesModifications : public TObject {
  KS_CLASSE_DECLAREE(TLectureEcritureCommandesModifications, TObject)
 public:
  // Commands written and read by the current class of AListe, with the base's
  // context. ABaseXi (optional, not owned) is marked for verification when a
  // replayed command fails.
  TLectureEcritureCommandesModifications(IListeNetFormatterClass* AListe, IContexteSerialisation* AContexte,
                                         TBaseXi* ABaseXi = nullptr);
  ~TLectureEcritureCommandesModifications() override;
  TLectureEcritureCommandesModifications(const TLectureEcritureCommandesModifications&) = delete;
  TLectureEcritureCommandesModifications& operator=(const TLectureEcritureCommandesModifications&) = delete;

  // The command's bytes as the journal holds them (the working stream is
  // emptied afterwards, also on failure).
  void SerialiserCommande(TCommandeModification* ACommande, TypeCommandeSerialisee& AResultat);
  // The bytes of the "MA" of the change AAction whose snapshot is AInstantane
  // (taken by the caller), the same as SerialiserCommande gives for that
  // command; one command object kept here writes them all.
  // When the current formatter frames commands as the base-file format does
  // (TNetDatabaseFormatter, UTF-8 texts, the journal's selection) and the
  // table's stored layout has a memory image, the command is written
  // directly, without the formatter's object writing: the same bytes.
  void SerialiserModificationArticle(TArticleNetXiSerialise* AInstantane, TypeActionNetXi AAction,
                                     TypeCommandeSerialisee& AResultat);
  // The direct writing switched off (the tests write the same commits both
  // ways and compare the files); on by default.
  void SetEcritureDirecte(bool AActive) { FEcritureDirecte = AActive; }
  // The record commands written directly since the start (the tests' witness).
  int64_t NombreEcrituresDirectes() const { return FNombreEcrituresDirectes; }
  // Reads and applies every command of AOctets in order. Each command that
  // cannot be read or applied gives an error; they are answered under one
  // parent (nil when every command applied), written to the "Base" journal,
  // and mark the base for verification. A command that cannot be read stops
  // the reading (what follows can no longer be found).
  Ptr<IResultat> LireCommandes(const TByteDynArray& AOctets);

 private:
  Ptr<IListeNetFormatterClass> FListeNetFormatterClass;
  Ptr<IContexteSerialisation> FContexteSerialisation;
  TMemoryStream* FStreamTravail;
  Detenu<TBinaryFormatter> FFormatter;
  Detenu<TNetFormatter> FNetFormatter;
  TBaseXi* FBaseXi;
  Ptr<TCommandeModificationArticleElementaire> FCommandeArticle;  // of SerialiserModificationArticle

  // The "MA" of AInstantane and AAction as a whole CMD block into AOctets;
  // false (AOctets then undefined) when it cannot be written directly.
  bool EcrireModificationArticleDirecte(TArticleNetXiSerialise& AInstantane, TypeActionNetXi AAction,
                                        TByteDynArray& AOctets);
  bool FEcritureDirecte = true;
  bool FFormatDirect = false;     // the current formatter frames commands as the base-file format
  TByteDynArray FNomCourtArticle;  // the command's short name as the formatter writes it, once
  int64_t FNombreEcrituresDirectes = 0;
};

}  // namespace ks
