// The tokenizer of the scripts and style sheets served from disk: it cuts a
// text held as a list of lines into tokens, one per call of Avancer, and
// keeps with each token the blanks (PreToken) and line ends (FNbPreLignes)
// met before it. It is not a JavaScript lexer: it knows identifiers, numbers,
// quoted strings, comments, regular-expression literals after "=" or "(",
// fifteen two-character and three three-character operators, and single
// symbols. Its one client is the minifier (OffuscateurJavascript.h), which
// writes the tokens back: every character of the text ends in exactly one
// token or in the blanks before one, except an unfinished string, comment or
// regular expression at the end of the text, which is dropped.
//
// Lines are cut at CR LF, LF or CR; a final line break makes no empty line.
// Positions: line from 0, column from 1; they always tell where the next
// token starts being read. Only the current line is held as a string; the
// other lines are fetched from the buffer when the line changes.
//
// Character classes, by UTF-16 code: letters are A-Z, a-z, "_" and the
// lower-case accented letters à â ä æ ç è é ê ë ì î ï ò ô ö ù û ü œ ("$" and
// the capitals with accents are symbols); digits 0-9; blanks tab, LF, CR and
// space; quotes the double quote and the apostrophe.
//
// Threads: a tokenizer and its buffer belong to one thread.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/objects/Objet.h"

namespace ks {

class TEncodage;
class TParseurCodeJs;
class TStream;

enum class TypeGenreTokenJs : uint8_t {
  FIN,           // no more token
  IDENT,         // letters and digits, starting with a letter
  NOMBRE,        // decimal or hexadecimal number, with its exponent
  CHAINE,        // quoted string, quotes included
  COMMENTAIRE,   // "//" to the end of the line, or "/*" to "*/"
  SYMBOLE,       // any other single character
  OPERATEURMUL,  // an operator of two or three characters
  EXPREG,        // regular-expression literal, slashes included (not its flags)
  VIDE           // only blanks, or a line end, before the end of a line
};

// Where a tokenizer stands and the token it read last.
class TContexteParseurJs : public TObject {
  KS_CLASSE_DECLAREE(TContexteParseurJs, TObject)
 public:
  // Copies every field into ADestination.
  void Copier(TContexteParseurJs& ADestination) const;

  QString FNomFichier;
  QString FToken;
  QString FChaineCherchee;  // kept for the callers; the tokenizer never reads it
  TypeGenreTokenJs FGenreToken = TypeGenreTokenJs::FIN;
  int32_t FLigne = 0;    // index of the current line, from 0
  int32_t FColonne = 1;  // position of the next character in the line, from 1
};

// A list of lines, copied by value, told of every change through Changed.
class TQSStringList : public TObject {
  KS_CLASSE_DECLAREE(TQSStringList, TObject)
 public:
  int32_t Count() const { return int32_t(FLignes.size()); }
  // The line at AIndex; REQUIRES: 0 <= AIndex < Count().
  const QString& Strings(int32_t AIndex) const { return FLignes[AIndex]; }
  const QStringList& Lignes() const { return FLignes; }

  void Add(const QString& ALigne);
  // REQUIRES: 0 <= AIndex <= Count().
  void Insert(int32_t AIndex, const QString& ALigne);
  // REQUIRES: 0 <= AIndex < Count().
  void Delete(int32_t AIndex);
  // REQUIRES: 0 <= AIndex < Count().
  void SetStrings(int32_t AIndex, const QString& ALigne);
  void Clear();

  // Every line followed by CR LF.
  QString Text() const;
  // The lines of ATexte, cut at CR LF, LF or CR (a final break makes no
  // empty line; an empty text no line).
  void SetText(const QString& ATexte);
  // The text of AStream from its beginning, in the encoding its byte-order
  // mark names, else AEncodageParDefaut (nil: Windows-1252); answers the
  // encoding used (a shared one). Raises EReadError when the stream cannot
  // give its bytes, the list unchanged.
  TEncodage* LoadFromStream(TStream& AStream, TEncodage* AEncodageParDefaut);
  // The same from a file; raises EFOpenError when it cannot be opened.
  TEncodage* LoadFromFile(const QString& AFichier, TEncodage* AEncodageParDefaut);
  // Writes Text() in UTF-8 with its byte-order mark, whatever the encoding
  // read. The file is replaced whole: a crash leaves the earlier file or the
  // new one. Raises EWriteError when refused, the earlier file unchanged.
  void SaveToFile(const QString& AFichier) const;

 protected:
  // Called after every change of the lines.
  virtual void Changed() {}

 private:
  QStringList FLignes;
};

// The lines a tokenizer reads: every change marks the buffer modified and
// makes its tokenizer fetch its line and count again.
class TSmartBufferJs : public TQSStringList {
  KS_CLASSE_DECLAREE(TSmartBufferJs, TQSStringList)
 public:
  explicit TSmartBufferJs(TParseurCodeJs* AParseur) : FParseur(AParseur) {}

  bool Modifie() const { return FModifie; }
  void SetModifie(bool AValeur) { FModifie = AValeur; }
  // The encoding found when the lines were loaded (a shared one), nil when
  // they were given as a text.
  TEncodage* EncodageOrigine() const { return FEncodageOrigine; }
  void SetEncodageOrigine(TEncodage* AEncodage) { FEncodageOrigine = AEncodage; }

 protected:
  void Changed() override;

 private:
  bool FModifie = false;
  TParseurCodeJs* FParseur;  // the owner, not owned
  TEncodage* FEncodageOrigine = nullptr;
};

class TParseurCodeJs : public TObject {
  KS_CLASSE_DECLAREE(TParseurCodeJs, TObject)
 public:
  // Without AllouerContexte the tokenizer has no position to keep: it loads
  // texts but reads no token (AllerAuDebut and Avancer answer false).
  explicit TParseurCodeJs(bool AllouerContexte);
  ~TParseurCodeJs() override;
  TParseurCodeJs(const TParseurCodeJs&) = delete;
  TParseurCodeJs& operator=(const TParseurCodeJs&) = delete;

  // Loads the lines of AStream (from its beginning) when given, else of the
  // file ANomFichier, in the encoding their byte-order mark names, else
  // Windows-1252; the position goes to line 0, column 1. Raises what the
  // reading raises (EFOpenError, EReadError).
  void SetFichier(const QString& ANomFichier, TStream* AStream = nullptr);
  // Takes the lines of AChaine (file name "ENCHAINE"); position line 0, column 1.
  void SetChaine(const QString& AChaine);
  // The context's file name (empty without a context).
  QString NomFichier() const;
  // SetFichier of ANomFichier.
  void SetNomFichier(const QString& ANomFichier) { SetFichier(ANomFichier); }

  // Back to line 0, column 1, then reads the first token; false without a
  // buffer, a context, or any token.
  bool AllerAuDebut();
  // Reads the next token; true when a token of any kind but FIN was read.
  bool Avancer();

  // The lines read, nil before the first SetFichier or SetChaine.
  TSmartBufferJs* Buffer() const { return FBuffer.get(); }
  // The context, nil when none was asked for at creation.
  TContexteParseurJs* Contexte() const { return FContexte.get(); }
  int32_t LigneCourante() const;
  int32_t ColonneCourante() const;
  QString Token() const;
  TypeGenreTokenJs GenreToken() const;
  // The blanks met before the current token on its line.
  const QString& PreToken() const { return FPreToken; }
  // The line ends crossed before the current token.
  int32_t NbPreLignes() const { return FNbPreLignes; }

  bool Option_CaseSensitive = false;  // kept for the callers; the tokenizer never reads it
  // "//" opens a comment to the end of the line (false for style sheets).
  bool DoubleSlashEstCommentaire = true;

 private:
  friend class TSmartBufferJs;

  // Creates or empties the buffer and puts the position at line 0, column 1.
  void PreparerBuffer(const QString& ANomFichier);
  // Makes line FLigne the loaded one; false when there is no such line.
  bool ChargerLigneCourante();
  // The character at column AColonne of the loaded line, LF beyond it.
  QChar CaractereA(int32_t AColonne) const;
  // The length of the number at column AColonne (a digit).
  int32_t LongueurNombre(int32_t AColonne) const;

  QString FBufferLigne;
  int32_t FLastLigne = -1;
  int32_t FBufferCount = 0;
  int32_t FLengthBufferLigne = 0;
  std::unique_ptr<TSmartBufferJs> FBuffer;
  std::unique_ptr<TContexteParseurJs> FContexte;
  QString FPreToken;
  int32_t FNbPreLignes = 0;
  // The last character examined, what precedes column 1 of a line.
  QChar FCaractereExamine = QChar(u'\n');
};

}  // namespace ks
