/*
 * Cuts a text into tokens, one per call of Avancer, working on a list of lines and a position of
 * line and column. SetFichier or SetChaine fills the buffer and resets the position. AllerAuDebut
 * or Avancer then reads the first token, and Avancer is called again until it answers false. Each
 * change to the lines goes through Changed, which drops the tokenizer's cached line and count, so
 * the buffer and the tokenizer stay in step. The kind and text of the previous token remain in the
 * context between calls because they decide how a slash is read.
 */
#include "http/webfiles/ParseurCodeJs.h"

#include "core/objects/Exception.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "core/text/FluxTexte.h"

namespace ks {

namespace {

const QString cNomFichierEnChaine = QStringLiteral("ENCHAINE");
// Ends each line in Text and joins the lines of a token that spans several, so a text cut at LF
// alone comes back with CR LF.
const QString cFinLigneJs = QStringLiteral("\r\n");

bool EstLettreJs(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_') return true;
  switch (u) {
    // à â ä æ ç è é ê ë ì î ï ò ô ö ù û ü œ
    case 224: case 226: case 228: case 230: case 231: case 232: case 233: case 234: case 235: case 236:
    case 238: case 239: case 242: case 244: case 246: case 249: case 251: case 252: case 339:
      return true;
    default:
      return false;
  }
}

bool EstChiffreJs(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool EstBlancJs(QChar c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }
bool EstGuillemetJs(QChar c) { return c == u'"' || c == u'\''; }

// Tested before the two-character operators: in the other order "===" would be cut into "==" and
// "=". A longer run is still cut, so ">>>=" gives ">>>" then "=".
bool EstOperateurTroisJs(QChar c1, QChar c2, QChar c3) {
  return (c1 == u'!' && c2 == u'=' && c3 == u'=') || (c1 == u'=' && c2 == u'=' && c3 == u'=') ||
         (c1 == u'>' && c2 == u'>' && c3 == u'>');
}

bool EstOperateurDeuxJs(QChar c1, QChar c2) {
  switch (c1.unicode()) {
    case u'+': return c2 == u'=' || c2 == u'+';
    case u'-': return c2 == u'=' || c2 == u'-';
    case u'*': case u'/': case u'%': case u'!': return c2 == u'=';
    case u'=': return c2 == u'=';
    case u'<': return c2 == u'=' || c2 == u'<';
    case u'>': return c2 == u'=' || c2 == u'>';
    case u'|': return c2 == u'|';
    case u'&': return c2 == u'&';
    default: return false;
  }
}

// The characters of a number: digits and the dot, and the hexadecimal
// letters up to "h" after "0x".
bool EstCaractereNombreJs(QChar c, bool AHexa) {
  if (EstChiffreJs(c) || c == u'.') return true;
  if (!AHexa) return false;
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'H') || (u >= u'a' && u <= u'h');
}

// What Avancer is in the middle of reading. The mode is local to one call and starts at Normal, so
// a string or comment of several lines is read whole in a single call.
enum class TypeModeParseurJs : uint8_t { Normal, Chaine, Commentaire, ExpReg };

}  // namespace

// ---------------------------------------------------------------------------
// TContexteParseurJs

void TContexteParseurJs::Copier(TContexteParseurJs& ADestination) const {
  ADestination.FNomFichier = FNomFichier;
  ADestination.FToken = FToken;
  ADestination.FChaineCherchee = FChaineCherchee;
  ADestination.FGenreToken = FGenreToken;
  ADestination.FLigne = FLigne;
  ADestination.FColonne = FColonne;
}

// ---------------------------------------------------------------------------
// TQSStringList

void TQSStringList::Add(const QString& ALigne) {
  FLignes.append(ALigne);
  Changed();
}

void TQSStringList::Insert(int32_t AIndex, const QString& ALigne) {
  FLignes.insert(AIndex, ALigne);
  Changed();
}

void TQSStringList::Delete(int32_t AIndex) {
  FLignes.removeAt(AIndex);
  Changed();
}

void TQSStringList::SetStrings(int32_t AIndex, const QString& ALigne) {
  FLignes[AIndex] = ALigne;
  Changed();
}

void TQSStringList::Clear() {
  FLignes.clear();
  Changed();
}

// The length is summed first so that the text is allocated once. The last line also gets its CR
// LF: a list made from "a" gives "a" and CR LF.
QString TQSStringList::Text() const {
  qsizetype longueur = 0;
  for (const QString& ligne : FLignes) longueur += ligne.size() + cFinLigneJs.size();
  QString texte;
  texte.reserve(longueur);
  for (const QString& ligne : FLignes) {
    texte += ligne;
    texte += cFinLigneJs;
  }
  return texte;
}

// The lines are gathered in a local list and moved in at the end, so ATexte may be a reference to
// a line of this same list. Two breaks in a row give an empty line: "a", LF, LF, "b" makes three
// lines.
void TQSStringList::SetText(const QString& ATexte) {
  QStringList lignes;
  const qsizetype n = ATexte.size();
  qsizetype debut = 0;
  while (debut < n) {
    qsizetype fin = debut;
    while (fin < n && ATexte[fin] != u'\r' && ATexte[fin] != u'\n') ++fin;
    lignes.append(ATexte.mid(debut, fin - debut));
    // CR is skipped before LF, so the pair CR LF counts as one break while either alone also
    // counts as one.
    if (fin < n && ATexte[fin] == u'\r') ++fin;
    if (fin < n && ATexte[fin] == u'\n') ++fin;
    debut = fin;
  }
  FLignes = std::move(lignes);
  Changed();
}

TEncodage* TQSStringList::LoadFromStream(TStream& AStream, TEncodage* AEncodageParDefaut) {
  TEncodage* defaut = AEncodageParDefaut ? AEncodageParDefaut : TEncodage::ANSI();
  QString texte;
  LireTexteFlux(AStream, texte, defaut);
  // The mark read again to tell which encoding it named.
  char debut[3] = {};
  // The text has already been read, so the stream must be able to go back to its beginning. Three
  // bytes are enough for the UTF-8 mark and for the two-byte UTF-16 marks.
  AStream.Seek(0, TSeekOrigin::soBeginning);
  const int32_t lus = AStream.Read(debut, sizeof debut);
  TEncodage* encodage = nullptr;
  DetecterEncodageTampon(QByteArray(debut, lus > 0 ? lus : 0), encodage, defaut);
  // The list changes only here, after every read, which is what leaves it intact when the stream
  // fails.
  SetText(texte);
  return encodage;
}

TEncodage* TQSStringList::LoadFromFile(const QString& AFichier, TEncodage* AEncodageParDefaut) {
  TFileStream fichier(AFichier, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfRefusEcriture);
  return LoadFromStream(fichier, AEncodageParDefaut);
}

void TQSStringList::SaveToFile(const QString& AFichier) const {
  // The whole content is built in memory before the file is touched.
  TFluxMemoireTexte flux;
  const QString texte = Text();
  // An empty list still gives a file: the mark alone.
  if (texte.isEmpty()) {
    // Reached only with no line at all: a list holding one empty line gives CR LF and takes the
    // other branch.
    const QByteArray marque = TEncodage::UTF8()->GetPreamble();
    flux.Write(marque.constData(), int32_t(marque.size()));
  } else {
    flux.EcrireContenu(texte, TEncodage::UTF8());
  }
  if (!EcrireFichierEntier(AFichier, flux)) throw EWriteError(Exception_RS_ErreurEcritureFlux());
}

// ---------------------------------------------------------------------------
// TSmartBufferJs

void TSmartBufferJs::Changed() {
  FModifie = true;
  FParseur->FLastLigne = -1;
  FParseur->FBufferCount = Count();
}

// ---------------------------------------------------------------------------
// TParseurCodeJs

TParseurCodeJs::TParseurCodeJs(bool AllouerContexte) {
  if (AllouerContexte) FContexte = std::make_unique<TContexteParseurJs>();
}

TParseurCodeJs::~TParseurCodeJs() = default;

// Runs before anything is loaded, so when the loading raises, the buffer is left empty and the
// context already bears the new name.
void TParseurCodeJs::PreparerBuffer(const QString& ANomFichier) {
  if (FBuffer)
    FBuffer->Clear();
  else
    FBuffer = std::make_unique<TSmartBufferJs>(this);
  FBuffer->SetEncodageOrigine(nullptr);
  if (FContexte) {
    FContexte->FNomFichier = ANomFichier;
    FContexte->FToken.clear();
    FContexte->FGenreToken = TypeGenreTokenJs::FIN;
    FContexte->FLigne = 0;
    FContexte->FColonne = 1;
  }
  FPreToken.clear();
  FNbPreLignes = 0;
  FCaractereExamine = QChar(u'\n');
}

void TParseurCodeJs::SetFichier(const QString& ANomFichier, TStream* AStream) {
  PreparerBuffer(ANomFichier);
  TEncodage* encodage =
      AStream ? FBuffer->LoadFromStream(*AStream, nullptr) : FBuffer->LoadFromFile(ANomFichier, nullptr);
  // Set after the loading because PreparerBuffer put it to nil. Loading counts as a change:
  // Modifie() is true afterwards until SetModifie(false).
  FBuffer->SetEncodageOrigine(encodage);
}

void TParseurCodeJs::SetChaine(const QString& AChaine) {
  PreparerBuffer(cNomFichierEnChaine);
  FBuffer->SetText(AChaine);
}

QString TParseurCodeJs::NomFichier() const { return FContexte ? FContexte->FNomFichier : QString(); }
int32_t TParseurCodeJs::LigneCourante() const { return FContexte ? FContexte->FLigne : 0; }
int32_t TParseurCodeJs::ColonneCourante() const { return FContexte ? FContexte->FColonne : 1; }
QString TParseurCodeJs::Token() const { return FContexte ? FContexte->FToken : QString(); }
TypeGenreTokenJs TParseurCodeJs::GenreToken() const {
  return FContexte ? FContexte->FGenreToken : TypeGenreTokenJs::FIN;
}

bool TParseurCodeJs::AllerAuDebut() {
  if (!FBuffer || !FContexte) return false;
  FContexte->FLigne = 0;
  FContexte->FColonne = 1;
  // The first token is read with nothing before it.
  FContexte->FToken.clear();
  FContexte->FGenreToken = TypeGenreTokenJs::FIN;
  FCaractereExamine = QChar(u'\n');
  return Avancer();
}

bool TParseurCodeJs::ChargerLigneCourante() {
  const int32_t ligne = FContexte->FLigne;
  // The loaded line is reused while the number is the same. This holds only because Changed puts
  // FLastLigne to -1 after an edit.
  if (ligne == FLastLigne) return true;
  if (ligne < 0 || ligne >= FBufferCount) return false;
  FBufferLigne = FBuffer->Strings(ligne);
  FLengthBufferLigne = int32_t(FBufferLigne.size());
  FLastLigne = ligne;
  return true;
}

// The LF given beyond the line lets callers look one or two characters ahead without a bound
// check. It matches no operator, quote or slash, so an operator never straddles two lines.
QChar TParseurCodeJs::CaractereA(int32_t AColonne) const {
  return AColonne >= 1 && AColonne <= FLengthBufferLigne ? FBufferLigne[AColonne - 1] : QChar(u'\n');
}

// Works in three steps: the first digit (or "0x"), the run of number characters, then an exponent
// with its sign. "1.5e+3" takes "1.5", "e", "+", "3" and answers 6. In "0x1E+3" the E is taken as
// a hexadecimal digit, so the number stops before "+" and the answer is 4.
int32_t TParseurCodeJs::LongueurNombre(int32_t AColonne) const {
  const bool hexa = CaractereA(AColonne) == u'0' && CaractereA(AColonne + 1) == u'x';
  // Columns from AColonne to i - 1 are taken.
  int32_t i = AColonne + (hexa ? 1 : 0);
  ++i;  // the first character, unconditionally
  const auto prendre = [&] {
    // A dot followed by another dot ends the number: "1..5" gives a length of 1.
    while (i <= FLengthBufferLigne && EstCaractereNombreJs(FBufferLigne[i - 1], hexa) &&
           !(FBufferLigne[i - 1] == u'.' && CaractereA(i + 1) == u'.'))
      ++i;
  };
  prendre();
  if (i <= FLengthBufferLigne && (FBufferLigne[i - 1] == u'E' || FBufferLigne[i - 1] == u'e')) {
    ++i;
    const QChar signe = CaractereA(i);
    if (i <= FLengthBufferLigne && (EstChiffreJs(signe) || signe == u'+' || signe == u'-')) {
      ++i;
      prendre();
    }
  }
  return i - AColonne;
}

bool TParseurCodeJs::Avancer() {
  if (!FBuffer || !FContexte) return false;
  TContexteParseurJs& contexte = *FContexte;
  // A slash opens a regular expression only after "=" or "(".
  const bool expRegPermise = contexte.FGenreToken == TypeGenreTokenJs::SYMBOLE &&
                             (contexte.FToken == u'=' || contexte.FToken == u'(');
  QString& token = contexte.FToken;
  token.clear();
  contexte.FGenreToken = TypeGenreTokenJs::FIN;
  FPreToken.clear();
  FNbPreLignes = 0;
  // After the end of the text FLigne equals the line count, so further calls stop here and keep
  // answering false. An empty text also stops here.
  if (!ChargerLigneCourante()) return false;

  TypeModeParseurJs mode = TypeModeParseurJs::Normal;
  QChar fermeture;  // the opening quote of a string
  int32_t& colonne = contexte.FColonne;
  // Moves the position past the token through the reference to FColonne. The token's text must be
  // set before the call.
  const auto finir = [&](TypeGenreTokenJs AGenre, int32_t ALongueur) {
    colonne += ALongueur;
    contexte.FGenreToken = AGenre;
    return true;
  };
  for (;;) {
    while (colonne > FLengthBufferLigne) {
      // Blanks at the end of a line, and empty lines, are given as VIDE tokens without moving. The
      // next call starts with both counters cleared, so it crosses the line end instead of looping
      // here. For "a", two blanks, LF, "b": IDENT, then VIDE with the two blanks, then IDENT with
      // FNbPreLignes at 1. That count never passes 1.
      if (mode == TypeModeParseurJs::Normal && (!FPreToken.isEmpty() || FNbPreLignes > 0))
        return finir(TypeGenreTokenJs::VIDE, 0);
      // Kept for the test of the preceding character at column 1; an empty line leaves the earlier
      // value.
      if (FLengthBufferLigne > 0) FCaractereExamine = FBufferLigne.back();
      ++contexte.FLigne;
      colonne = 1;
      if (!ChargerLigneCourante()) {
        // The end of the text: an unfinished token is dropped.
        token.clear();
        FPreToken.clear();
        FNbPreLignes = 0;
        return false;
      }
      if (mode == TypeModeParseurJs::Normal)
        ++FNbPreLignes;
      else
        token += cFinLigneJs;
    }

    const QChar c = FBufferLigne[colonne - 1];
    const QChar c2 = CaractereA(colonne + 1);
    switch (mode) {
      case TypeModeParseurJs::Commentaire:
        if (c == u'*' && token.size() >= 2 && c2 == u'/') {
          token += QStringLiteral("*/");
          return finir(TypeGenreTokenJs::COMMENTAIRE, 2);
        }
        token += c;
        ++colonne;
        continue;
      case TypeModeParseurJs::ExpReg:
        token += c;
        // Looks one character ahead, so the closing slash is taken with the last character of the
        // expression: for "/a/" the token goes from "/" straight to "/a/".
        if (c2 == u'/' && c != u'\\') {
          token += u'/';
          return finir(TypeGenreTokenJs::EXPREG, 2);
        }
        ++colonne;
        continue;
      case TypeModeParseurJs::Chaine: {
        const QChar p = colonne > 1 ? FBufferLigne[colonne - 2] : FCaractereExamine;
        token += c;
        // An escaped quote is taken with its backslash so that it cannot close the string. A
        // backslash preceded by another escapes nothing: in a string ending with two backslashes,
        // the quote after them closes it.
        if (c == u'\\' && p != u'\\' && EstGuillemetJs(c2)) {
          token += c2;
          colonne += 2;
          continue;
        }
        if (c == fermeture) {
          mode = TypeModeParseurJs::Normal;
          return finir(TypeGenreTokenJs::CHAINE, 1);
        }
        ++colonne;
        continue;
      }
      case TypeModeParseurJs::Normal:
        break;
    }

    if (EstBlancJs(c)) {
      FPreToken += c;
      ++colonne;
      continue;
    }
    if (EstGuillemetJs(c)) {
      mode = TypeModeParseurJs::Chaine;
      fermeture = c;
      token = c;
      ++colonne;
      continue;
    }
    if (c == u'/') {
      // With the option off, "//" comes out as two SYMBOLE tokens, because the regular-expression
      // test below also refuses a second slash.
      if (c2 == u'/' && DoubleSlashEstCommentaire) {
        token = FBufferLigne.mid(colonne - 1);
        return finir(TypeGenreTokenJs::COMMENTAIRE, FLengthBufferLigne + 1 - colonne);
      }
      if (c2 == u'*') {
        mode = TypeModeParseurJs::Commentaire;
        token = c;
        ++colonne;
        continue;
      }
      // A slash that fits none of these cases goes on to the operator tests: "/=" becomes an
      // operator and a lone "/" a symbol.
      if (c2 != u'/' && c2 != u'=' && expRegPermise) {
        mode = TypeModeParseurJs::ExpReg;
        token = c;
        ++colonne;
        continue;
      }
    }
    if (EstLettreJs(c)) {
      int32_t fin = colonne + 1;
      while (fin <= FLengthBufferLigne && (EstLettreJs(FBufferLigne[fin - 1]) || EstChiffreJs(FBufferLigne[fin - 1])))
        ++fin;
      token = FBufferLigne.mid(colonne - 1, fin - colonne);
      return finir(TypeGenreTokenJs::IDENT, fin - colonne);
    }
    if (EstChiffreJs(c)) {
      const int32_t longueur = LongueurNombre(colonne);
      token = FBufferLigne.mid(colonne - 1, longueur);
      return finir(TypeGenreTokenJs::NOMBRE, longueur);
    }
    const QChar c3 = CaractereA(colonne + 2);
    if (EstOperateurTroisJs(c, c2, c3)) {
      token = FBufferLigne.mid(colonne - 1, 3);
      return finir(TypeGenreTokenJs::OPERATEURMUL, 3);
    }
    if (EstOperateurDeuxJs(c, c2)) {
      token = FBufferLigne.mid(colonne - 1, 2);
      return finir(TypeGenreTokenJs::OPERATEURMUL, 2);
    }
    // The dot is not a digit, so ".5" gives the symbol "." and then the number "5".
    token = c;
    return finir(TypeGenreTokenJs::SYMBOLE, 1);
  }
}

KS_CLASSE_DEFINIE(TContexteParseurJs)
KS_CLASSE_DEFINIE(TQSStringList)
KS_CLASSE_DEFINIE(TSmartBufferJs)
KS_CLASSE_DEFINIE(TParseurCodeJs)

}  // namespace ks
