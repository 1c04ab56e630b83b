/*
 * Shortens a script or style sheet by turning its text into a list of tokens, editing that list
 * and writing it back. OffuscerChaine leads: Decouper fills a TSections from the tokenizer and
 * leaves out debug zones on the way, later passes unlink sections or change the blanks and line
 * break held before them, and EcrireSections joins what remains. The passes share only that list,
 * which owns its sections, and each works on what the one before it left. OffuscerStream wraps the
 * same path between two byte streams.
 */
#include "http/webfiles/OffuscateurJavascript.h"

#include <QHash>
#include <cstring>
#include <optional>
#include <vector>

#include "core/diagnostics/Traces.h"
#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "core/text/FluxTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(OffuscateurJavascript, Offuscation, "Offuscation %s %d->%d")
KS_CHAINE_RESSOURCE(OffuscateurJavascript, ErreurAssert, "Erreur assert : %s ligne %d colonne %d")

namespace {

const QString cDebutZoneDebug = QStringLiteral("/*[IF DEBUG]*/");
const QString cFinZoneDebug = QStringLiteral("/*[ENDIF DEBUG]*/");
const QString cAssertJs = QStringLiteral("assert");
const QString cFinLigneOffuscation = QStringLiteral("\r\n");

using GenreJs = TypeGenreTokenJs;

bool EstSymboleJs(const TSection* S, char16_t ASymbole) {
  return S && S->GenreToken == GenreJs::SYMBOLE && S->Token.size() == 1 && S->Token[0] == ASymbole;
}

// A token of one character among ASymboles (of any kind: only symbols are
// single characters that are not letters or digits).
bool EstParmiJs(const TSection* S, std::u16string_view ASymboles) {
  return S && S->Token.size() == 1 && ASymboles.find(S->Token[0].unicode()) != std::u16string_view::npos;
}

// The symbols that make an operator with the multi-character operators, and
// those before or after which no blank is needed.
constexpr std::u16string_view cSymbolesT1 = u"=<>*/-+&^%";
// "!", "?" and ":" are only in this second set, so "a + !b" becomes "a+!b", while "a + +b", with
// both signs in the first set, keeps a blank and gives "a+ +b".
constexpr std::u16string_view cSymbolesT2 = u"!=<>*/-+&?:^%";

bool EstSymboleDeJs(const TSection* S, std::u16string_view AEnsemble) {
  return S && S->GenreToken == GenreJs::SYMBOLE && EstParmiJs(S, AEnsemble);
}

bool EstOperateurJs(const TSection* S) {
  return S && (S->GenreToken == GenreJs::OPERATEURMUL || EstSymboleDeJs(S, cSymbolesT1));
}

// "a + ++b" and "a - --b": joined, the two signs would read as "++" or "--"
// followed by the other (another program), so their blank stays, as between
// two single signs.
bool RecolleEnAutreOperateur(const TSection* P, const TSection* S) {
  if (S->GenreToken != GenreJs::OPERATEURMUL || !EstOperateurJs(P)) return false;
  const QChar dernier = P->Token.back();
  return (dernier == u'+' || dernier == u'-') && S->Token.front() == dernier;
}

// The matching ")" of each "(" that has one: the first ")" after it where
// the parentheses opened since are all closed.
QHash<const TSection*, TSection*> ParenthesesFermantesJs(const TSections& ASections) {
  // A stack holds the parentheses still open, and a ")" closes the latest. In "(a(b)" the inner
  // "(" gets the ")" and the outer one gets no entry, which SupprimerAssert takes as a call
  // without an end. Parentheses inside strings or comments do not count, as EstSymboleJs asks for
  // a symbol token.
  QHash<const TSection*, TSection*> fermantes;
  std::vector<const TSection*> ouvertes;
  for (TSection* s = ASections.GetPremier(); s; s = s->Suivant) {
    if (EstSymboleJs(s, u'(')) {
      ouvertes.push_back(s);
    } else if (EstSymboleJs(s, u')') && !ouvertes.empty()) {
      fermantes.insert(ouvertes.back(), s);
      ouvertes.pop_back();
    }
  }
  return fermantes;
}

// PreToken empty or one blank stays; longer blanks become one.
void UnBlancAuPlusJs(TSection* S) {
  if (!S->PreToken.isEmpty() && S->PreToken != u' ') S->PreToken = QStringLiteral(" ");
}

}  // namespace

// ---------------------------------------------------------------------------
// TSections

TSections::~TSections() { LibererChaine(FPremiereSection); }

void TSections::LibererChaine(TSection* AChaine) {
  while (AChaine) {
    TSection* suivant = AChaine->Suivant;
    delete AChaine;
    AChaine = suivant;
  }
}

TSection* TSections::Ajouter(TSection* ASection) {
  if (!ASection) return nullptr;
  ASection->Precedent = FDerniereSection;
  if (FDerniereSection)
    FDerniereSection->Suivant = ASection;
  else
    FPremiereSection = ASection;
  // ASection may head a chain, so the list's end is found by walking; with FDerniereSection left
  // on the head, the next Ajouter would overwrite the chain's own link.
  TSection* dernier = ASection;
  while (dernier->Suivant) dernier = dernier->Suivant;
  FDerniereSection = dernier;
  return ASection;
}

TSection* TSections::InsererAvant(TSection* ASection, TSection* ANouvelle) {
  if (!ASection) {
    ANouvelle->Suivant = nullptr;
    return Ajouter(ANouvelle);
  }
  ANouvelle->Precedent = ASection->Precedent;
  ANouvelle->Suivant = ASection;
  if (ASection->Precedent)
    ASection->Precedent->Suivant = ANouvelle;
  else
    FPremiereSection = ANouvelle;
  ASection->Precedent = ANouvelle;
  return ANouvelle;
}

// ASection is invalid after this call, so a caller walking forward must take Suivant first, as the
// passes below do.
TSection* TSections::Supprimer(TSection* ASection) {
  TSection* precedent = ASection->Precedent;
  TSection* suivant = ASection->Suivant;
  if (precedent)
    precedent->Suivant = suivant;
  else
    FPremiereSection = suivant;
  if (suivant)
    suivant->Precedent = precedent;
  else
    FDerniereSection = precedent;
  delete ASection;
  return precedent;
}

TSection* TSections::ExtraireAPartirDeSection(TSection* ASection) {
  if (!ASection) return nullptr;
  TSection* precedent = ASection->Precedent;
  if (precedent)
    precedent->Suivant = nullptr;
  else
    FPremiereSection = nullptr;
  // When ASection was the first, precedent is null and both ends become null: the list is empty
  // and ready for Ajouter.
  FDerniereSection = precedent;
  ASection->Precedent = nullptr;
  return ASection;
}

// ---------------------------------------------------------------------------
// TOffuscateurJavascript

void TOffuscateurJavascript::OffuscerChaine(const QString& AChaine, const QString& ANomFichier, QString& AResultat,
                                            int32_t ANbMaxCaracteresLigne, TypeOptionsOffuscation AOptions) {
  TParseurCodeJs parseur(true);
  // In a style sheet "//" can be part of an unquoted url(); read as a comment, it would swallow
  // the rest of the line.
  parseur.DoubleSlashEstCommentaire = FLangage == TypeLangageOffuscation::TLO_Javascript;
  parseur.SetChaine(AChaine);
  TSections sections(ANomFichier);
  // Debug zones are cut first because their markers are comments, which SupprimerCommentaires
  // would remove, leaving the zone's code in place.
  Decouper(parseur, sections, AOptions.Contient(TypeOptionOffuscation::TOO_SupprimerZoneDEBUG));
  // Done before SupprimerAssert, which looks for "(" in the section right after "assert": a
  // comment between the two would hide the call.
  if (AOptions.Contient(TypeOptionOffuscation::TOO_SupprimerCommentaires)) SupprimerCommentaires(sections);
  if (FLangage == TypeLangageOffuscation::TLO_Javascript) {
    if (AOptions.Contient(TypeOptionOffuscation::TOO_SupprimerAssert)) SupprimerAssert(sections);
    if (AOptions.Contient(TypeOptionOffuscation::TOO_SupprimerCaracteresInutile)) SupprimerCaracteresInutiles(sections);
  }
  // Last, so that widths are counted on the text as it will be written; a zero or negative maximum
  // turns cutting off.
  if (ANbMaxCaracteresLigne > 0) CouperLignes(sections, ANbMaxCaracteresLigne);
  AResultat = EcrireSections(sections);
  if (FTrace)
    FTrace->FormatterEtTracer(OffuscateurJavascript_RS_Offuscation(),
                              {ANomFichier, int64_t(AChaine.size()), int64_t(AResultat.size())}, 1);
}

std::unique_ptr<TMemoryStream> TOffuscateurJavascript::OffuscerStream(const QString& ANomFichier, TStream& AStream,
                                                                      int32_t ANbMaxCaracteresLigne,
                                                                      TypeOptionsOffuscation AOptions) {
  QString texte;
  LireTexteFlux(AStream, texte, TEncodage::UTF8());
  QString resultat;
  OffuscerChaine(texte, ANomFichier, resultat, ANbMaxCaracteresLigne, AOptions);
  auto flux = std::make_unique<TMemoryStream>();
  // The mark is written even before an empty result.
  const QByteArray octets = TEncodage::UTF8()->GetPreamble() + TEncodage::UTF8()->GetBytes(resultat);
  flux->SetSize(octets.size());
  std::memcpy(flux->MemoireModifiable(), octets.constData(), std::size_t(octets.size()));
  flux->SetPosition(0);
  return flux;
}

QString TOffuscateurJavascript::EcrireSections(const TSections& ASections) {
  qsizetype longueur = 0;
  // This sum must count exactly what the second loop copies: the text starts uninitialized and
  // copier checks no bound, so a part counted in one loop alone would leave stray characters or
  // write past the end.
  for (const TSection* s = ASections.GetPremier(); s; s = s->Suivant)
    longueur += (s->NouvelleLigne ? cFinLigneOffuscation.size() : 0) + s->PreToken.size() + s->Token.size();
  QString resultat(longueur, Qt::Uninitialized);
  QChar* ecriture = resultat.data();
  const auto copier = [&](const QString& ATexte) {
    std::memcpy(static_cast<void*>(ecriture), ATexte.constData(), std::size_t(ATexte.size()) * sizeof(QChar));
    ecriture += ATexte.size();
  };
  for (const TSection* s = ASections.GetPremier(); s; s = s->Suivant) {
    if (s->NouvelleLigne) copier(cFinLigneOffuscation);
    copier(s->PreToken);
    copier(s->Token);
  }
  return resultat;
}

void TOffuscateurJavascript::Decouper(TParseurCodeJs& AParseur, TSections& ASections, bool ASupprimerZonesDebug) {
  bool lu = AParseur.AllerAuDebut();
  if (!lu) {
    // An empty text: one section that writes nothing.
    ASections.Ajouter(new TSection());
    return;
  }
  bool dansZoneDebug = false;
  while (lu) {
    // Inside a zone an opening marker has no effect, so zones do not nest: the first closing
    // marker ends the zone. With no closing marker, the rest of the text is dropped.
    if (ASupprimerZonesDebug && AParseur.GenreToken() == GenreJs::COMMENTAIRE) {
      if (!dansZoneDebug && AParseur.Token() == cDebutZoneDebug) {
        dansZoneDebug = true;
      } else if (dansZoneDebug && AParseur.Token() == cFinZoneDebug) {
        // The token after a closing marker is kept, whatever it is.
        dansZoneDebug = false;
        if (!AParseur.Avancer()) break;
      }
    }
    if (!dansZoneDebug) {
      auto* section = new TSection();
      section->Token = AParseur.Token();
      section->PreToken = AParseur.PreToken();
      section->GenreToken = AParseur.GenreToken();
      section->NouvelleLigne = AParseur.NbPreLignes() > 0;
      section->PositionInitiale = {AParseur.LigneCourante(), AParseur.ColonneCourante()};
      ASections.Ajouter(section);
    }
    lu = AParseur.Avancer();
  }
}

void TOffuscateurJavascript::SupprimerCommentaires(TSections& ASections) {
  TSection* s = ASections.GetPremier();
  while (s) {
    TSection* suivant = s->Suivant;
    if (s->GenreToken == GenreJs::COMMENTAIRE) {
      const QString blancs = s->PreToken;
      ASections.Supprimer(s);
      // The comment's line break goes with it; its blanks stay on its line.
      if (!blancs.isEmpty() && suivant && !suivant->NouvelleLigne) suivant->PreToken.prepend(blancs);
    }
    s = suivant;
  }
}

void TOffuscateurJavascript::SupprimerAssert(TSections& ASections) {
  // The matching ")" of every "(", found once for the whole list at the first
  // call met (a removed call is balanced: the others' matches stay).
  std::optional<QHash<const TSection*, TSection*>> fermantes;
  TSection* s = ASections.GetPremier();
  while (s) {
    if (s->GenreToken != GenreJs::IDENT || s->Token != cAssertJs) {
      s = s->Suivant;
      continue;
    }
    TSection* precedent = s->Precedent;
    TSection* ouvrante = s->Suivant;
    if (!ouvrante) break;
    // A definition ("function assert") or a method ("x.assert") stays.
    if (ouvrante->Token != u'(' ||
        (precedent && (precedent->Token == QLatin1String("function") || precedent->Token == u'.'))) {
      s = ouvrante->Suivant;
      continue;
    }
    if (!fermantes) fermantes = ParenthesesFermantesJs(ASections);
    TSection* fermante = fermantes->value(ouvrante, nullptr);
    if (!fermante) {
      if (FTrace)
        FTrace->FormatterEtTracer(OffuscateurJavascript_RS_ErreurAssert(),
                                  {ASections.Nom(), s->PositionInitiale.Ligne, s->PositionInitiale.Colonne}, 1);
      // The search goes on just after the "(", so a complete call inside this one is still
      // removed: "assert(assert(b)" becomes "assert( ;".
      s = ouvrante->Suivant;
      continue;
    }
    TSection* apres = fermante->Suivant;
    const bool nouvelleLigne = s->NouvelleLigne;
    for (TSection* a = s; a != apres;) {
      TSection* suivant = a->Suivant;
      // The table is keyed by section addresses; an entry is taken out before its section is
      // freed, so no key is left pointing at freed memory.
      fermantes->remove(a);
      ASections.Supprimer(a);
      a = suivant;
    }
    if (!precedent && apres) apres->NouvelleLigne = nouvelleLigne;
    // The ";" must outlive the call: in "if (c) assert(a);z" dropping both would make "z" the body
    // of the "if", whereas "if (c);z" leaves it outside.
    if (EstSymboleJs(apres, u';')) {
      apres->NouvelleLigne = nouvelleLigne;
    } else {
      // The call was a statement: its end stays.
      auto* pointVirgule = new TSection();
      pointVirgule->Token = QStringLiteral(";");
      pointVirgule->PreToken = QStringLiteral(" ");
      pointVirgule->GenreToken = GenreJs::SYMBOLE;
      pointVirgule->NouvelleLigne = nouvelleLigne;
      ASections.InsererAvant(apres, pointVirgule);
    }
    s = apres ? apres->Suivant : nullptr;
  }
}

void TOffuscateurJavascript::SupprimerCaracteresInutiles(TSections& ASections) {
  for (TSection* s = ASections.GetPremier(); s;) {
    TSection* suivant = s->Suivant;
    // VIDE sections go first, so that the rules below find the real neighbour in Precedent.
    if (s->GenreToken == GenreJs::VIDE) ASections.Supprimer(s);
    s = suivant;
  }
  // The first rule that fits decides, so their order counts. In "a - --b" the test of
  // RecolleEnAutreOperateur must come before the one for OPERATEURMUL, which would clear the blank
  // and write "a---b", read as "a-- -b". Rules that only trim keep the line break, since in a
  // script it may end a statement.
  for (TSection* s = ASections.GetPremier(); s; s = s->Suivant) {
    const TSection* p = s->Precedent;
    const auto rogner = [&] { s->PreToken.clear(); };
    const auto rognerEtJoindre = [&] {
      s->PreToken.clear();
      // A line comment needs the line break after it.
      if (!p || p->GenreToken != GenreJs::COMMENTAIRE) s->NouvelleLigne = false;
    };
    if (!p)
      rognerEtJoindre();
    else if (s->GenreToken == GenreJs::COMMENTAIRE || s->GenreToken == GenreJs::EXPREG)
      rogner();
    else if (RecolleEnAutreOperateur(p, s))
      UnBlancAuPlusJs(s);
    else if (s->GenreToken == GenreJs::CHAINE || s->GenreToken == GenreJs::OPERATEURMUL || s->GenreToken == GenreJs::VIDE)
      rognerEtJoindre();
    else if (EstParmiJs(s, u"(){}"))
      rognerEtJoindre();
    else if (EstParmiJs(p, u"{,;("))
      rognerEtJoindre();
    else if (EstParmiJs(s, u"["))
      rogner();
    else if (p->Token == QLatin1String("else")) {
      // The blank is set rather than shortened, because the next word may come from a new line
      // with no blanks before it: "else" and "b" would then be joined into "elseb".
      s->PreToken = QStringLiteral(" ");
      s->NouvelleLigne = false;
    } else if (s->NouvelleLigne && EstParmiJs(p, u":"))
      rognerEtJoindre();
    else if (EstOperateurJs(p) && EstOperateurJs(s))
      UnBlancAuPlusJs(s);
    else if (p->GenreToken == GenreJs::OPERATEURMUL || EstSymboleDeJs(p, cSymbolesT2))
      rogner();
    else if (EstSymboleDeJs(s, cSymbolesT2))
      rognerEtJoindre();
    else if (s->NouvelleLigne)
      rogner();
    else
      UnBlancAuPlusJs(s);
  }
}

void TOffuscateurJavascript::CouperLignes(TSections& ASections, int32_t ANbMaxCaracteresLigne) {
  // Width counts the characters of blanks and tokens, not the line ends. With a maximum of 20,
  // "aaaa;bbbb;cccc;dddd;" fills exactly 20; "eeee" follows a ";" and so becomes the candidate, 20
  // + 4 passes 20, and the break goes before it.
  int64_t largeur = 0;
  TSection* candidat = nullptr;
  for (TSection* s = ASections.GetPremier(); s; s = s->Suivant) {
    const int64_t w = s->PreToken.size() + s->Token.size();
    if (s->NouvelleLigne)
      largeur = 0;
    else if (EstSymboleJs(s->Precedent, u';'))
      candidat = s;
    // The candidate is the section after the latest ";", so the break may fall several tokens
    // back. Without one the line stays long, since a break elsewhere could change a script, for
    // example after "return".
    if (largeur + w > ANbMaxCaracteresLigne && candidat) {
      candidat->NouvelleLigne = true;
      // Counting restarts at the current section: what stands between the candidate and it is not
      // counted, so a line can pass the maximum by that part.
      largeur = 0;
      candidat = nullptr;
    }
    largeur += w;
  }
}

KS_CLASSE_DEFINIE(TSection)
KS_CLASSE_DEFINIE(TSections)
KS_CLASSE_DEFINIE(TOffuscateurJavascript)

}  // namespace ks
