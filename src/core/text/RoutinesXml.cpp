#include "core/text/RoutinesXml.h"

#include "core/text/RoutinesTexte.h"

namespace ks {

// ---------------------------------------------------------------------------
// Reading.

std::vector<TNoeudXml> SelectionnerNoeudsXml(const TNoeudXml& ANoeud, const QString& AXPath) {
  const TDocumentXml* document = TDocumentXml::DocumentDe(ANoeud);
  return document ? document->Selectionner(AXPath, ANoeud) : std::vector<TNoeudXml>();
}

TNoeudXml SelectionnerNoeudXml(const TNoeudXml& ANoeud, const QString& AXPath) {
  const TDocumentXml* document = TDocumentXml::DocumentDe(ANoeud);
  return document ? document->SelectionnerPremier(AXPath, ANoeud) : TNoeudXml();
}

bool NoeudXmlExiste(const TNoeudXml& ANoeud, const QString& AXPath) {
  return !SelectionnerNoeudXml(ANoeud, AXPath).EstNul();
}

QString LireValeurNoeudXml(const TNoeudXml& ANoeud, const QString& AXPath) {
  return SelectionnerNoeudXml(ANoeud, AXPath).Valeur();
}

QString LireTexteNoeudXml(const TNoeudXml& ANoeud) { return LireValeurNoeudXml(ANoeud, QStringLiteral("text()")); }

QString LireTexteXml(const TNoeudXml& ANoeud, const QString& AXPath, const QString& ADefaut) {
  const TNoeudXml noeud = SelectionnerNoeudXml(ANoeud, AXPath);
  return noeud ? LireTexteNoeudXml(noeud) : ADefaut;
}

int32_t LireEntierXml(const TNoeudXml& ANoeud, const QString& AXPath, int32_t ADefaut) {
  int32_t valeur = ADefaut;
  return TryStrToInt(LireTexteXml(ANoeud, AXPath, QString()), valeur) ? valeur : ADefaut;
}

bool LireBooleenXml(const TNoeudXml& ANoeud, const QString& AXPath, bool ADefaut) {
  const QString texte = LireTexteXml(ANoeud, AXPath, QString());
  if (texte.isEmpty()) return ADefaut;
  return texte.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString LireAttributXml(const TNoeudXml& ANoeud, const QString& ANom) { return ANoeud.Attribut(ANom); }

QString SupprimerCaracteresInterditsXml(const QString& AValue) {
  QString resultat;
  resultat.reserve(AValue.size());
  for (QChar c : AValue) {
    const char16_t u = c.unicode();
    if ((u < 32 && u != 9 && u != 10 && u != 13) || u == 127) continue;
    resultat.append(c);
  }
  return resultat;
}

// ---------------------------------------------------------------------------
// Writing.

void EcrireAttributXml(TNoeudXml ANoeud, const QString& ANom, const std::optional<QString>& AValeur) {
  if (AValeur)
    ANoeud.SetAttribut(ANom, *AValeur);
  else
    ANoeud.SupprimerAttribut(ANom);
}

TNoeudXml AjouterElementTexteXml(TNoeudXml AParent, const QString& ATag, const QString& ATexte) {
  TNoeudXml element = AParent.InsererElement(ATag, {});
  if (!ATexte.isEmpty()) element.InsererTexte(ATexte, {});
  return element;
}

TNoeudXml AjouterElementBooleenXml(TNoeudXml AParent, const QString& ATag, bool AValeur) {
  return AjouterElementTexteXml(AParent, ATag, AValeur ? QStringLiteral("true") : QStringLiteral("false"));
}

TNoeudXml AjouterElementEntierXml(TNoeudXml AParent, const QString& ATag, int32_t AValeur) {
  return AjouterElementTexteXml(AParent, ATag, QString::number(AValeur));
}

TNoeudXml AjouterElementCardinalXml(TNoeudXml AParent, const QString& ATag, uint32_t AValeur) {
  return AjouterElementTexteXml(AParent, ATag, QString::number(AValeur));
}

TNoeudXml AjouterElementEntier64Xml(TNoeudXml AParent, const QString& ATag, int64_t AValeur) {
  return AjouterElementTexteXml(AParent, ATag, QString::number(AValeur));
}

// ---------------------------------------------------------------------------
// Layout-keeping edits.

namespace {

// A line break followed by the indentation of level ANiveau.
QString SautDeLigne(int ANiveau) { return QStringLiteral("\r\n") + QString(qMax(ANiveau, 0), u'\t'); }

bool EstTexte(const TNoeudXml& ANoeud) { return ANoeud.Genre() == TypeNoeudXml::nxTexte; }
bool EstCommentaire(const TNoeudXml& ANoeud) { return ANoeud.Genre() == TypeNoeudXml::nxCommentaire; }

}  // namespace

int TXMLFormateur::Indentation(const TNoeudXml& ANoeud) {
  int niveau = -1;
  for (TNoeudXml n = ANoeud; n && !n.EstDocument(); n = n.ParentNoeud()) ++niveau;
  return niveau;
}

namespace {

// The child number APosition of AParent (texts included); null for -1 or
// beyond the last.
TNoeudXml EnfantNumero(const TNoeudXml& AParent, int APosition) {
  if (APosition < 0) return {};
  TNoeudXml enfant = AParent.PremierEnfant();
  for (int i = 0; i < APosition && enfant; ++i) enfant = enfant.Suivant();
  return enfant;
}

// Places on a line of its own what AInserer puts under AParent before
// AAvant (at the end when null). The node goes in first, so that a refused
// insertion changes nothing.
template <class F>
TNoeudXml Placer(TNoeudXml AParent, const TNoeudXml& AAvant, F AInserer) {
  const int niveau = TXMLFormateur::Indentation(AParent);
  TNoeudXml dernier = AParent.DernierEnfant();
  const TNoeudXml insere = AInserer();
  if (!dernier) {
    AParent.InsererTexte(SautDeLigne(niveau + 1), insere);
  } else if (!AAvant && EstTexte(dernier) && dernier != insere) {
    // The indentation of the closing tag becomes that of the new line.
    dernier.SetTexte(dernier.Texte() + u'\t');
  }
  AParent.InsererTexte(SautDeLigne(AAvant ? niveau + 1 : niveau), AAvant);
  return insere;
}

}  // namespace

TNoeudXml TXMLFormateur::AjouterElement(TNoeudXml ANodePere, const TNoeudXml& ANodeSource,
                                        const TNoeudXml& ANodeBefore) {
  return Placer(ANodePere, ANodeBefore, [&] { return ANodePere.InsererNoeud(ANodeSource, ANodeBefore); });
}

TNoeudXml TXMLFormateur::AjouterElement(TNoeudXml ANodePere, const TNoeudXml& ANodeSource, int APosition) {
  return AjouterElement(ANodePere, ANodeSource, EnfantNumero(ANodePere, APosition));
}

TNoeudXml TXMLFormateur::AjouterElement(TNoeudXml ANodePere, const QString& ATag, int APosition) {
  const TNoeudXml avant = EnfantNumero(ANodePere, APosition);
  return Placer(ANodePere, avant, [&] { return ANodePere.InsererElement(ATag, avant); });
}

TNoeudXml TXMLFormateur::AjouterElement(TNoeudXml ANodePere, const QString& ATag, int APosition,
                                        const QString& AValeur) {
  TNoeudXml element = AjouterElement(ANodePere, ATag, APosition);
  element.InsererTexte(AValeur, {});
  return element;
}

void TXMLFormateur::SupprimerElement(TNoeudXml ANode) {
  if (!ANode) return;
  TNoeudXml precedent = ANode.Precedent();
  const TNoeudXml suivant = ANode.Suivant();
  // The last child: the text before it becomes the closing tag's indentation.
  if (precedent && !suivant && EstTexte(precedent)) {
    precedent.SetTexte(SautDeLigne(Indentation(ANode.ParentNoeud())));
    ANode.Supprimer();
    return;
  }
  TNoeudXml avant = precedent;
  while (avant && EstTexte(avant)) avant = avant.Precedent();
  TNoeudXml apres = suivant;
  while (apres && EstTexte(apres)) apres = apres.Suivant();
  if (EstCommentaire(avant) && (EstCommentaire(apres) || !suivant)) {
    for (TNoeudXml t = ANode.Precedent(); t && EstTexte(t); t = ANode.Precedent()) t.Supprimer();
    SupprimerElement(avant);
    ANode.Supprimer();
    return;
  }
  if (EstCommentaire(apres) && !precedent) {
    for (TNoeudXml t = ANode.Suivant(); t && EstTexte(t); t = ANode.Suivant()) t.Supprimer();
    SupprimerElement(apres);
    ANode.Supprimer();
    return;
  }
  if (precedent && suivant && EstTexte(precedent) && EstTexte(suivant)) precedent.Supprimer();
  ANode.Supprimer();
}

}  // namespace ks
