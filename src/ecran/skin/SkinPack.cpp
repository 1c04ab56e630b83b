/*
 * Loads a skin folder, made of a JSON index, PNG pictures and style sheet templates, and serves
 * its objects, pictures and templates to controls. Checking runs in stages: TLecteurIndexSkin
 * checks the index on its own, VerifierRectangles compares it with the sizes of the loaded
 * pictures, and VerifierModeleFeuille checks the templates. TSkinPack::Charger drives these stages
 * on local data and replaces its members only at the end, so a failed load leaves the previous
 * skin in place. Refused input is thrown as EChargementSkin with the file and, where possible, the
 * entry. EnJson goes the other way, and TControleSkinPack finds its object by name and keeps the
 * number it got.
 */
#include "ecran/skin/SkinPack.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <cmath>

#include "core/application/StockageParThread.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/Collation.h"
#include "core/text/RoutinesTexte.h"
#include "ecran/skin/JeuxCouleurs.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

KS_CLASSE_DEFINIE(EChargementSkin)
KS_CLASSE_DEFINIE(TSkinPack)

KS_CHAINE_RESSOURCE(SkinPack, FichierIllisible, "Le fichier de skin « %s » est illisible : %s")
KS_CHAINE_RESSOURCE(SkinPack, EntreeIncorrecte, "Le fichier de skin « %s » est incorrect à l'entrée « %s » : %s")
KS_CHAINE_RESSOURCE(SkinPack, ImageAbsente, "Le fichier de skin « %s » nomme à l'entrée « %s » l'image absente « %s »")
KS_CHAINE_RESSOURCE(SkinPack, ImageIllisible, "Le fichier de skin « %s » nomme à l'entrée « %s » l'image illisible « %s »")
KS_CHAINE_RESSOURCE(SkinPack, RectangleHorsImage,
                    "Le fichier de skin « %s » donne à l'entrée « %s » un rectangle hors de son image (%d x %d)")
KS_CHAINE_RESSOURCE(SkinPack, JsonIncorrect, "%s à la position %d")
KS_CHAINE_RESSOURCE(SkinPack, ObjetAttendu, "un objet est attendu")
KS_CHAINE_RESSOURCE(SkinPack, TableauAttendu, "un tableau est attendu")
KS_CHAINE_RESSOURCE(SkinPack, TexteAttendu, "un texte est attendu")
KS_CHAINE_RESSOURCE(SkinPack, EntierAttendu, "un nombre entier de %d à %d est attendu")
KS_CHAINE_RESSOURCE(SkinPack, RectangleAttendu, "un rectangle [x, y, largeur, hauteur] est attendu")
KS_CHAINE_RESSOURCE(SkinPack, RectangleVide, "le rectangle est vide")
KS_CHAINE_RESSOURCE(SkinPack, TailleDifferente, "le rectangle n'a pas la taille de l'aspect normal")
KS_CHAINE_RESSOURCE(SkinPack, HorsAspect, "le rectangle sort de l'aspect normal")
KS_CHAINE_RESSOURCE(SkinPack, NomFichierIncorrect, "un nom de fichier sans dossier est attendu")
KS_CHAINE_RESSOURCE(SkinPack, NumeroImageIncorrect, "aucune image ne porte ce numéro")
KS_CHAINE_RESSOURCE(SkinPack, NomEnDouble, "ce nom est déjà pris")
KS_CHAINE_RESSOURCE(SkinPack, ValeurInconnue, "la valeur « %s » n'est pas permise")
KS_CHAINE_RESSOURCE(SkinPack, CouleurAttendue, "une couleur « #RRGGBB » est attendue")
KS_CHAINE_RESSOURCE(SkinPack, CleInconnue, "la clé « %s » est inconnue")
KS_CHAINE_RESSOURCE(SkinPack, GlyphesTropEtroits, "la bande est plus étroite que son nombre de glyphes")
KS_CHAINE_RESSOURCE(SkinPack, TeinteInconnue, "la teinte « %s » est inconnue")
KS_CHAINE_RESSOURCE(SkinPack, AccoladesDesequilibrees, "les accolades ne s'équilibrent pas")
KS_CHAINE_RESSOURCE(SkinPack, ProprieteDessin,
                    "la propriété « %s » dessine « %s », que le style dessine (une feuille ne donne que des couleurs)")

namespace {
// The entries of the index that an error names.
QString EntreeFille(const QString& AParent, const QString& ACle) {
  // An empty parent stands for the root, so the key is returned without a leading dot. "Bouton"
  // and "normal" give "Bouton.normal".
  return AParent.isEmpty() ? ACle : AParent + u'.' + ACle;
}

// Never returns, so the checks below use it as a guard: the lines after a call may rely on the
// tested condition.
[[noreturn]] void EchecEntree(const QString& AFichier, const QString& AEntree, const QString& ARaison) {
  throw EChargementSkin(Format(SkinPack_RS_EntreeIncorrecte(), AFichier, AEntree, ARaison));
}

// The reading of one index, the file named in its errors.
class TLecteurIndexSkin {
 public:
  explicit TLecteurIndexSkin(const QString& AFichier) : FFichier(AFichier) {}

  // Reads pictures, then objects with their parts, then sheets. No picture is opened here, so
  // rectangles are only checked against each other and still need TIndexSkin::VerifierRectangles.
  TIndexSkin Lire(const QByteArray& AOctets) {
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(AOctets, &erreur);
    if (erreur.error != QJsonParseError::NoError)
      throw EChargementSkin(Format(SkinPack_RS_FichierIllisible(), FFichier,
                                   Format(SkinPack_RS_JsonIncorrect(), erreur.errorString(), int(erreur.offset))));
    if (!document.isObject())
      throw EChargementSkin(Format(SkinPack_RS_FichierIllisible(), FFichier, SkinPack_RS_ObjetAttendu()));
    const QJsonObject racine = document.object();
    // An unknown key is an error rather than ignored, so a misspelt optional key cannot pass for
    // an absent one.
    Cles(racine, {"images", "objets", "feuilles"}, QString());
    TIndexSkin index;
    const QJsonArray images = Tableau(racine, "images", QString());
    for (qsizetype i = 0; i < images.size(); ++i) {
      const QString entree = QStringLiteral("images[%1]").arg(i);
      index.Images.append(NomFichier(images[i], entree));
    }
    // Must be set before the objects are read: NumeroImage compares with it, and at 0 it would
    // refuse every picture number.
    FNombreImages = int(index.Images.size());
    const QJsonArray objets = Tableau(racine, "objets", QString());
    for (qsizetype i = 0; i < objets.size(); ++i) {
      const QString entree = QStringLiteral("objets[%1]").arg(i);
      if (!objets[i].isObject()) EchecEntree(FFichier, entree, SkinPack_RS_ObjetAttendu());
      TObjetSkin objet;
      const QJsonObject json = objets[i].toObject();
      // The empty last argument marks an object. The -1 is never used as a picture, because an
      // object has to give its own "image".
      LirePartie(json, -1, objet, entree, QString());
      // Names are compared with ComparerTextes, as in IndexObjet. That search stops at the first
      // match, so a second object of the same name could not be reached by name.
      for (const TObjetSkin& autre : index.Objets)
        if (ComparerTextes(autre.Nom, objet.Nom) == 0) EchecEntree(FFichier, objet.Nom, SkinPack_RS_NomEnDouble());
      const QJsonArray parties = Tableau(json, "parties", objet.Nom);
      for (qsizetype p = 0; p < parties.size(); ++p) {
        const QString entreePartie = objet.Nom + QStringLiteral(".parties[%1]").arg(p);
        if (!parties[p].isObject()) EchecEntree(FFichier, entreePartie, SkinPack_RS_ObjetAttendu());
        TPartieSkin partie;
        // objet.Image is what the part inherits when it names no picture, so the object itself
        // must have been read first.
        LirePartie(parties[p].toObject(), objet.Image, partie, entreePartie, objet.Nom);
        // A part's name must be unique within its object only; two objects may each have a part of
        // the same name.
        if (objet.Partie(partie.Nom))
          EchecEntree(FFichier, EntreeFille(objet.Nom, partie.Nom), SkinPack_RS_NomEnDouble());
        objet.Parties.push_back(partie);
      }
      // The object is moved only once all its parts are in, as objet must not be used after this
      // line.
      index.Objets.push_back(std::move(objet));
    }
    if (racine.contains(QStringLiteral("feuilles"))) {
      const QJsonValue feuilles = racine.value(QStringLiteral("feuilles"));
      if (!feuilles.isObject()) EchecEntree(FFichier, QStringLiteral("feuilles"), SkinPack_RS_ObjetAttendu());
      const QJsonObject json = feuilles.toObject();
      // QJsonObject iterates in key order, so Feuilles follows the sorted names and not the order
      // in the text.
      for (auto it = json.begin(); it != json.end(); ++it)
        index.Feuilles.emplace_back(it.key(), NomFichier(it.value(), EntreeFille(QStringLiteral("feuilles"), it.key())));
    }
    return index;
  }

 private:
  // AEntree is empty for the root object, where the unknown key itself is then named as the faulty
  // entry.
  void Cles(const QJsonObject& AObjet, std::initializer_list<const char*> ACles, const QString& AEntree) const {
    for (auto it = AObjet.begin(); it != AObjet.end(); ++it) {
      bool connue = false;
      for (const char* cle : ACles) connue = connue || it.key() == QLatin1String(cle);
      if (!connue)
        EchecEntree(FFichier, AEntree.isEmpty() ? it.key() : AEntree, Format(SkinPack_RS_CleInconnue(), it.key()));
    }
  }

  // A missing key counts as an empty array, which makes "images", "objets" and "parties" optional.
  // An explicit null is not undefined and is refused like any other wrong type.
  QJsonArray Tableau(const QJsonObject& AObjet, const char* ACle, const QString& AEntree) const {
    const QJsonValue valeur = AObjet.value(QLatin1String(ACle));
    if (valeur.isUndefined()) return {};
    if (!valeur.isArray()) EchecEntree(FFichier, EntreeFille(AEntree, QLatin1String(ACle)), SkinPack_RS_TableauAttendu());
    return valeur.toArray();
  }

  // A missing key arrives as an undefined value and fails the same test as a wrong type, so any
  // text read through here is mandatory. An empty text passes; callers that need more check it
  // themselves.
  QString Texte(const QJsonValue& AValeur, const QString& AEntree) const {
    if (!AValeur.isString()) EchecEntree(FFichier, AEntree, SkinPack_RS_TexteAttendu());
    return AValeur.toString();
  }

  // Charger appends the result to the skin folder after a slash, so only a bare name may pass.
  // "sous/a.png" fails on its slash, ".." on the direct comparison.
  QString NomFichier(const QJsonValue& AValeur, const QString& AEntree) const {
    const QString nom = Texte(AValeur, AEntree);
    if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String("..") || nom.contains(u'/') ||
        nom.contains(u'\\') || nom.contains(QChar(0)))
      EchecEntree(FFichier, AEntree, SkinPack_RS_NomFichierIncorrect());
    return nom;
  }

  // JSON numbers are doubles, so whole numbers are recognised by their floor: 12.0 passes as 12,
  // while 12.5 fails. The range is tested before the conversion, which keeps the cast to int
  // within bounds.
  int Entier(const QJsonValue& AValeur, const QString& AEntree, int AMin, int AMax) const {
    const double v = AValeur.toDouble(std::nan(""));
    if (!AValeur.isDouble() || std::floor(v) != v || v < AMin || v > AMax)
      EchecEntree(FFichier, AEntree, Format(SkinPack_RS_EntierAttendu(), AMin, AMax));
    return int(v);
  }

  // Entier has already refused negative numbers, so only the upper end is left. With 3 pictures, 0
  // to 2 pass and 3 is refused.
  int NumeroImage(const QJsonValue& AValeur, const QString& AEntree) const {
    const int numero = Entier(AValeur, AEntree, 0, 1000000);
    if (numero >= FNombreImages) EchecEntree(FFichier, AEntree, SkinPack_RS_NumeroImageIncorrect());
    return numero;
  }

  // Accepts a width or height of 0; the caller decides whether an empty rectangle means "absent"
  // or is an error. The common limit also keeps x + width at 200000 or less, far from overflowing
  // an int.
  QRect Rectangle(const QJsonValue& AValeur, const QString& AEntree) const {
    if (!AValeur.isArray() || AValeur.toArray().size() != 4)
      EchecEntree(FFichier, AEntree, SkinPack_RS_RectangleAttendu());
    const QJsonArray a = AValeur.toArray();
    constexpr int limite = 100000;
    return QRect(Entier(a[0], AEntree, 0, limite), Entier(a[1], AEntree, 0, limite), Entier(a[2], AEntree, 0, limite),
                 Entier(a[3], AEntree, 0, limite));
  }

  // TColor holds red in its lowest byte, so red and blue change places while green stays.
  // "#FF8000" is read as 0xFF8000 and becomes 0x0080FF.
  TColor Couleur(const QJsonValue& AValeur, const QString& AEntree) const {
    static const QRegularExpression forme(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString texte = AValeur.isString() ? AValeur.toString() : QString();
    if (!forme.match(texte).hasMatch()) EchecEntree(FFichier, AEntree, SkinPack_RS_CouleurAttendue());
    const uint32_t rgb = texte.mid(1).toUInt(nullptr, 16);
    return TColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
  }

  // ANomObjet: the object of a part; empty for an object.
  void LirePartie(const QJsonObject& AJson, int AImageObjet, TPartieSkin& APartie, const QString& AEntreeIndex,
                  const QString& ANomObjet) const {
    const bool AObjet = ANomObjet.isEmpty();
    APartie.Nom = Texte(AJson.value(QStringLiteral("nom")), EntreeFille(AEntreeIndex, QStringLiteral("nom")));
    // An empty name must stop here: for its parts, the object's name is passed as ANomObjet, and
    // an empty one would make them be read as objects.
    if (APartie.Nom.isEmpty()) EchecEntree(FFichier, EntreeFille(AEntreeIndex, QStringLiteral("nom")), SkinPack_RS_TexteAttendu());
    // From here on errors use the name instead of the position, for example "Bouton.Fleche" rather
    // than "Bouton.parties[0]".
    const QString entree = AObjet ? APartie.Nom : EntreeFille(ANomObjet, APartie.Nom);
    // The two lists differ only by "parties", which keeps parts from having parts of their own. A
    // key added for both must be written in both lists.
    if (AObjet)
      Cles(AJson, {"nom", "image", "normal", "survol", "enfonce", "inactif", "focus", "etirement", "client", "contenu",
                   "masque", "glyphes", "police", "couleursTexte", "parties"}, entree);
    else
      Cles(AJson, {"nom", "image", "normal", "survol", "enfonce", "inactif", "focus", "etirement", "client", "contenu",
                   "masque", "glyphes", "police", "couleursTexte"}, entree);
    auto fille = [&](const char* ACle) { return EntreeFille(entree, QLatin1String(ACle)); };
    // An object enters this branch even without the key: the undefined value then fails in
    // NumeroImage, which makes the picture mandatory for objects and optional for parts.
    if (AJson.contains(QStringLiteral("image")) || AObjet)
      APartie.Image = NumeroImage(AJson.value(QStringLiteral("image")), fille("image"));
    else
      APartie.Image = AImageObjet;
    APartie.Normal = Rectangle(AJson.value(QStringLiteral("normal")), fille("normal"));
    if (APartie.Normal.isEmpty()) EchecEntree(FFichier, fille("normal"), SkinPack_RS_RectangleVide());
    // Reference size for the other states, the inner rectangles and the mask, so "normal" has to
    // be read and found not empty before them.
    const QSize taille = APartie.Normal.size();
    // Reads an optional state. An empty rectangle such as [5, 5, 0, 0] means the same as a missing
    // key and is reset before the size test, which it would otherwise fail. Any other must match
    // the normal size, so that states can replace each other in the same place.
    auto aspect = [&](const char* ACle, QRect& ARect) {
      if (!AJson.contains(QLatin1String(ACle))) return;
      ARect = Rectangle(AJson.value(QLatin1String(ACle)), fille(ACle));
      if (ARect.isEmpty()) {
        ARect = QRect();
        return;
      }
      if (ARect.size() != taille) EchecEntree(FFichier, fille(ACle), SkinPack_RS_TailleDifferente());
    };
    aspect("survol", APartie.Survol);
    aspect("enfonce", APartie.Enfonce);
    aspect("inactif", APartie.Inactif);
    aspect("focus", APartie.Focus);
    if (AJson.contains(QStringLiteral("etirement"))) {
      const QString etirement = Texte(AJson.value(QStringLiteral("etirement")), fille("etirement"));
      // The position in this list is cast to TypeEtirementSkin, so its order must follow that
      // enumeration. PartieJson holds the same list for writing, and both must change together.
      static const char* const noms[] = {"aucun", "horizontal", "vertical", "deux"};
      bool connu = false;
      for (int i = 0; i < 4; ++i)
        if (etirement == QLatin1String(noms[i])) {
          APartie.Etirement = TypeEtirementSkin(i);
          connu = true;
        }
      if (!connu) EchecEntree(FFichier, fille("etirement"), Format(SkinPack_RS_ValeurInconnue(), etirement));
    }
    // These rectangles are relative to the top left corner of "normal", not to the picture. With a
    // normal size of 40 x 20, [2, 2, 36, 16] fits, while [2, 2, 40, 16] would end at 42 and is
    // refused. Without the key, the whole area is used.
    auto interieur = [&](const char* ACle, QRect& ARect) {
      ARect = QRect(QPoint(0, 0), taille);
      if (!AJson.contains(QLatin1String(ACle))) return;
      ARect = Rectangle(AJson.value(QLatin1String(ACle)), fille(ACle));
      if (ARect.isEmpty()) EchecEntree(FFichier, fille(ACle), SkinPack_RS_RectangleVide());
      if (!QRect(QPoint(0, 0), taille).contains(ARect)) EchecEntree(FFichier, fille(ACle), SkinPack_RS_HorsAspect());
    };
    interieur("client", APartie.Client);
    interieur("contenu", APartie.Contenu);
    if (AJson.contains(QStringLiteral("masque"))) {
      const QJsonValue valeur = AJson.value(QStringLiteral("masque"));
      if (!valeur.isObject()) EchecEntree(FFichier, fille("masque"), SkinPack_RS_ObjetAttendu());
      const QJsonObject masque = valeur.toObject();
      Cles(masque, {"image", "rect"}, fille("masque"));
      // Unlike the glyphes below, a mask inherits no picture: a missing number is an error.
      APartie.ImageMasque = NumeroImage(masque.value(QStringLiteral("image")), fille("masque") + QStringLiteral(".image"));
      APartie.Masque = Rectangle(masque.value(QStringLiteral("rect")), fille("masque") + QStringLiteral(".rect"));
      // Equal sizes give each pixel of the normal state its own mask pixel. This also refuses an
      // empty mask, since "normal" is not empty.
      if (APartie.Masque.size() != taille)
        EchecEntree(FFichier, fille("masque") + QStringLiteral(".rect"), SkinPack_RS_TailleDifferente());
    }
    if (AJson.contains(QStringLiteral("glyphes"))) {
      const QJsonValue valeur = AJson.value(QStringLiteral("glyphes"));
      if (!valeur.isObject()) EchecEntree(FFichier, fille("glyphes"), SkinPack_RS_ObjetAttendu());
      const QJsonObject glyphes = valeur.toObject();
      const QString entreeGlyphes = fille("glyphes");
      Cles(glyphes, {"image", "rect", "nombre"}, entreeGlyphes);
      // Falls back on the picture settled above, inherited or not. The number is therefore never
      // negative once glyphs are given, which is the test that PartieJson and
      // VerifierRectanglesPartie use for their presence.
      APartie.ImageGlyphes = glyphes.contains(QStringLiteral("image"))
                                 ? NumeroImage(glyphes.value(QStringLiteral("image")), entreeGlyphes + QStringLiteral(".image"))
                                 : APartie.Image;
      APartie.Glyphes = Rectangle(glyphes.value(QStringLiteral("rect")), entreeGlyphes + QStringLiteral(".rect"));
      if (APartie.Glyphes.isEmpty()) EchecEntree(FFichier, entreeGlyphes + QStringLiteral(".rect"), SkinPack_RS_RectangleVide());
      APartie.NombreGlyphes =
          Entier(glyphes.value(QStringLiteral("nombre")), entreeGlyphes + QStringLiteral(".nombre"), 1, 1000);
      // Leaves at least one pixel of width per glyph: 10 pixels for 11 glyphs are refused. The
      // width need not be a multiple of the count, so 10 pixels for 3 glyphs pass.
      if (APartie.Glyphes.width() < APartie.NombreGlyphes)
        EchecEntree(FFichier, entreeGlyphes + QStringLiteral(".nombre"), SkinPack_RS_GlyphesTropEtroits());
    }
    if (AJson.contains(QStringLiteral("police"))) {
      const QJsonValue valeur = AJson.value(QStringLiteral("police"));
      if (!valeur.isObject()) EchecEntree(FFichier, fille("police"), SkinPack_RS_ObjetAttendu());
      const QJsonObject police = valeur.toObject();
      const QString entreePolice = fille("police");
      Cles(police, {"nom", "hauteur", "style"}, entreePolice);
      // Tells a font that was given from the default one; PartieJson writes "police" only when
      // this is set.
      APartie.AvecPolice = true;
      APartie.Police.SetName(Texte(police.value(QStringLiteral("nom")), entreePolice + QStringLiteral(".nom")));
      const int hauteur = Entier(police.value(QStringLiteral("hauteur")), entreePolice + QStringLiteral(".hauteur"), -1000, 1000);
      // Entier only knows a continuous range, so the zero between the negative and positive
      // heights is excluded separately.
      if (hauteur == 0)
        EchecEntree(FFichier, entreePolice + QStringLiteral(".hauteur"), Format(SkinPack_RS_ValeurInconnue(), QStringLiteral("0")));
      APartie.Police.SetHeight(hauteur);
      TFontStyles style;
      const QJsonValue styles = police.value(QStringLiteral("style"));
      // "style" may be missing: toArray then returns an empty array, the loop does not run and the
      // set stays empty.
      if (!styles.isUndefined() && !styles.isArray())
        EchecEntree(FFichier, entreePolice + QStringLiteral(".style"), SkinPack_RS_TableauAttendu());
      for (const QJsonValue& s : styles.toArray()) {
        const QString nom = Texte(s, entreePolice + QStringLiteral(".style"));
        // The position is cast to TFontStyle, so the order must follow that enumeration and the
        // matching list in PartieJson.
        static const char* const noms[] = {"gras", "italique", "souligne", "barre"};
        bool connu = false;
        for (int i = 0; i < 4; ++i)
          if (nom == QLatin1String(noms[i])) {
            style.Inclure(TFontStyle(i));
            connu = true;
          }
        if (!connu) EchecEntree(FFichier, entreePolice + QStringLiteral(".style"), Format(SkinPack_RS_ValeurInconnue(), nom));
      }
      APartie.Police.SetStyle(style);
    }
    if (AJson.contains(QStringLiteral("couleursTexte"))) {
      const QJsonValue valeur = AJson.value(QStringLiteral("couleursTexte"));
      if (!valeur.isObject()) EchecEntree(FFichier, fille("couleursTexte"), SkinPack_RS_ObjetAttendu());
      const QJsonObject couleurs = valeur.toObject();
      const QString entreeCouleurs = fille("couleursTexte");
      Cles(couleurs, {"normal", "survol", "enfonce", "inactif"}, entreeCouleurs);
      // The position is also the index in CouleursTexte: 0 normal, 1 survol, 2 enfonce, 3 inactif.
      // A colour that is not given keeps the value APartie already had.
      static const char* const noms[] = {"normal", "survol", "enfonce", "inactif"};
      for (int i = 0; i < 4; ++i)
        if (couleurs.contains(QLatin1String(noms[i])))
          APartie.CouleursTexte[i] = Couleur(couleurs.value(QLatin1String(noms[i])), EntreeFille(entreeCouleurs, QLatin1String(noms[i])));
    }
  }

  // Used only in error messages; the reader receives the bytes and opens nothing.
  QString FFichier;
  // Stays 0 until Lire has read the "images" array, then bounds the picture numbers.
  int FNombreImages = 0;
};

// Writes width and height, not the right and bottom edges, in the order that
// TLecteurIndexSkin::Rectangle reads.
QJsonArray RectangleJson(const QRect& ARect) { return {ARect.x(), ARect.y(), ARect.width(), ARect.height()}; }

// Inverse of TLecteurIndexSkin::Couleur, taking the lowest byte first: 0x0080FF gives FF, 80, 00
// and so "#FF8000". Padding to two digits is needed, as the reader accepts exactly six.
QString CouleurJson(TColor ACouleur) {
  const uint32_t c = uint32_t(ACouleur);
  return QStringLiteral("#%1%2%3")
      .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

// Writes the settled values, not the source text: an inherited picture, the default inner areas
// and all four text colours come out explicitly. The "parties" of an object are added by EnJson.
QJsonObject PartieJson(const TPartieSkin& APartie) {
  QJsonObject json;
  json.insert(QStringLiteral("nom"), APartie.Nom);
  json.insert(QStringLiteral("image"), APartie.Image);
  json.insert(QStringLiteral("normal"), RectangleJson(APartie.Normal));
  const std::pair<const char*, const QRect*> aspects[] = {
      {"survol", &APartie.Survol}, {"enfonce", &APartie.Enfonce}, {"inactif", &APartie.Inactif}, {"focus", &APartie.Focus}};
  // Empty states are left out, which the reader takes the same way as an empty rectangle.
  for (const auto& [cle, rect] : aspects)
    if (!rect->isEmpty()) json.insert(QLatin1String(cle), RectangleJson(*rect));
  static const char* const etirements[] = {"aucun", "horizontal", "vertical", "deux"};
  json.insert(QStringLiteral("etirement"), QLatin1String(etirements[int(APartie.Etirement)]));
  json.insert(QStringLiteral("client"), RectangleJson(APartie.Client));
  json.insert(QStringLiteral("contenu"), RectangleJson(APartie.Contenu));
  // A negative picture number means that there is no mask, and likewise no glyphs below.
  if (APartie.ImageMasque >= 0)
    json.insert(QStringLiteral("masque"),
                QJsonObject{{QStringLiteral("image"), APartie.ImageMasque}, {QStringLiteral("rect"), RectangleJson(APartie.Masque)}});
  if (APartie.ImageGlyphes >= 0)
    json.insert(QStringLiteral("glyphes"), QJsonObject{{QStringLiteral("image"), APartie.ImageGlyphes},
                                                       {QStringLiteral("rect"), RectangleJson(APartie.Glyphes)},
                                                       {QStringLiteral("nombre"), APartie.NombreGlyphes}});
  if (APartie.AvecPolice) {
    QJsonArray styles;
    static const char* const noms[] = {"gras", "italique", "souligne", "barre"};
    for (int i = 0; i < 4; ++i)
      if (APartie.Police.Style().Contient(TFontStyle(i))) styles.append(QLatin1String(noms[i]));
    json.insert(QStringLiteral("police"), QJsonObject{{QStringLiteral("nom"), APartie.Police.Name()},
                                                      {QStringLiteral("hauteur"), APartie.Police.Height()},
                                                      {QStringLiteral("style"), styles}});
  }
  json.insert(QStringLiteral("couleursTexte"), QJsonObject{{QStringLiteral("normal"), CouleurJson(APartie.CouleursTexte[0])},
                                                           {QStringLiteral("survol"), CouleurJson(APartie.CouleursTexte[1])},
                                                           {QStringLiteral("enfonce"), CouleurJson(APartie.CouleursTexte[2])},
                                                           {QStringLiteral("inactif"), CouleurJson(APartie.CouleursTexte[3])}});
  return json;
}

// Every rectangle of APartie against its pictures.
void VerifierRectanglesPartie(const TPartieSkin& APartie, const QString& AEntree, const QList<QSize>& ATailles,
                              const QString& AFichier) {
  // Skips empty rectangles, which stand for states that are not given. In a picture of 64 x 32,
  // [60, 0, 8, 8] would end at 68 and is refused, with the picture's size in the message.
  auto verifier = [&](int AImage, const QRect& ARect, const QString& ACle) {
    if (ARect.isEmpty()) return;
    const QSize taille = AImage >= 0 && AImage < ATailles.size() ? ATailles[AImage] : QSize();
    if (!QRect(QPoint(0, 0), taille).contains(ARect))
      throw EChargementSkin(
          Format(SkinPack_RS_RectangleHorsImage(), AFichier, EntreeFille(AEntree, ACle), taille.width(), taille.height()));
  };
  // Client and Contenu are not tested here: they are relative to Normal, and the reader has
  // already kept them inside it.
  verifier(APartie.Image, APartie.Normal, QStringLiteral("normal"));
  verifier(APartie.Image, APartie.Survol, QStringLiteral("survol"));
  verifier(APartie.Image, APartie.Enfonce, QStringLiteral("enfonce"));
  verifier(APartie.Image, APartie.Inactif, QStringLiteral("inactif"));
  verifier(APartie.Image, APartie.Focus, QStringLiteral("focus"));
  // Mask and glyphs may lie in other pictures, so each is measured against its own.
  if (APartie.ImageMasque >= 0) verifier(APartie.ImageMasque, APartie.Masque, QStringLiteral("masque"));
  if (APartie.ImageGlyphes >= 0) verifier(APartie.ImageGlyphes, APartie.Glyphes, QStringLiteral("glyphes"));
}

// The tints a template names, by their field names.
const std::pair<const char*, TColor TJeuxCouleurs::*> TeintesModeles[] = {
    {"CouleurLight", &TJeuxCouleurs::CouleurLight},   {"CouleurLegere", &TJeuxCouleurs::CouleurLegere},
    {"CouleurLegere2", &TJeuxCouleurs::CouleurLegere2}, {"CouleurClaire", &TJeuxCouleurs::CouleurClaire},
    {"CouleurMoyen1", &TJeuxCouleurs::CouleurMoyen1}, {"CouleurMoyen2", &TJeuxCouleurs::CouleurMoyen2},
    {"CouleurFoncee", &TJeuxCouleurs::CouleurFoncee}, {"CouleurSombre", &TJeuxCouleurs::CouleurSombre},
};

// Shared by the check and the filling, so both see the same marks. Capture 0 is the whole mark,
// capture 1 the name; text between two @ that holds a space or a hyphen is not a mark and stays as
// it is.
const QRegularExpression& MarqueTeinte() {
  static const QRegularExpression marque(QStringLiteral("@([A-Za-z0-9_]+)@"));
  return marque;
}

// The properties a sheet may give to any widget: colours of the palette,
// which change no drawing of the style.
bool EstProprieteDeCouleur(const QString& APropriete) {
  // All in lower case, as the caller converts the property first. The match is on the whole name,
  // so "background-color" is not covered by "color".
  static const char* const proprietes[] = {"color", "selection-color", "selection-background-color",
                                           "alternate-background-color", "gridline-color"};
  for (const char* p : proprietes)
    if (APropriete == QLatin1String(p)) return true;
  return false;
}

// The widget class a selector applies to (the type of its last compound),
// empty for "*" or a selector without type.
QString TypeSujetSelecteur(const QString& ASelecteur) {
  // Keeps what follows the last space, tab, line break or ">", then the leading letters, digits
  // and underscores. "QFrame > QLabel#titre" is cut to "QLabel#titre" and gives "QLabel".
  QString dernier = ASelecteur.trimmed();
  // lastIndexOf returns -1 for a separator that does not occur, so the maximum is negative only
  // for a selector with a single compound, which is then kept whole.
  const qsizetype coupure = std::max({dernier.lastIndexOf(u' '), dernier.lastIndexOf(u'>'), dernier.lastIndexOf(u'\t'),
                                      dernier.lastIndexOf(u'\n')});
  if (coupure >= 0) dernier = dernier.mid(coupure + 1);
  qsizetype fin = 0;
  while (fin < dernier.size() && (dernier[fin].isLetterOrNumber() || dernier[fin] == u'_')) ++fin;
  return dernier.left(fin);
}

// The widget classes the style leaves to the sheets.
bool EstLaisseAuxFeuilles(const QString& AType) {
  // Exact comparison by class name: a derived class is not let through under the name of its base.
  return AType == QLatin1String("QToolTip") || AType == QLatin1String("QLabel");
}
}  // namespace

// Missing states fall back step by step: pressed uses hover, and hover uses normal. With neither
// Enfonce nor Survol given, the pressed state returns Normal.
QRect TPartieSkin::RectangleEtat(TypeEtatSkin AEtat) const {
  switch (AEtat) {
    case TypeEtatSkin::etNormal: return Normal;
    case TypeEtatSkin::etSurvol: return Survol.isEmpty() ? Normal : Survol;
    case TypeEtatSkin::etEnfonce: return !Enfonce.isEmpty() ? Enfonce : RectangleEtat(TypeEtatSkin::etSurvol);
    // The one state without a fallback: the result is empty when the skin gives no inactive
    // aspect, and the caller has to allow for that.
    case TypeEtatSkin::etInactif: return Inactif;
  }
  return Normal;
}

// Returns a pointer into Parties, valid only until that vector changes, or null when no name
// matches. The reader also uses it to detect duplicates before adding a part.
const TPartieSkin* TObjetSkin::Partie(const QString& ANom) const {
  for (const TPartieSkin& partie : Parties)
    if (ComparerTextes(partie.Nom, ANom) == 0) return &partie;
  return nullptr;
}

// AFichier only names the index in errors. The result is not yet checked against the pictures.
TIndexSkin TIndexSkin::Lire(const QByteArray& AOctets, const QString& AFichier) {
  return TLecteurIndexSkin(AFichier).Lire(AOctets);
}

// ATailles must follow the order of Images, since picture numbers index it directly. The first
// rectangle that does not fit throws.
void TIndexSkin::VerifierRectangles(const QList<QSize>& ATailles, const QString& AFichier) const {
  for (const TObjetSkin& objet : Objets) {
    VerifierRectanglesPartie(objet, objet.Nom, ATailles, AFichier);
    for (const TPartieSkin& partie : objet.Parties)
      VerifierRectanglesPartie(partie, EntreeFille(objet.Nom, partie.Nom), ATailles, AFichier);
  }
}

// Objects and parts keep their order because they are arrays; the keys within each object are
// sorted by QJsonObject.
QByteArray TIndexSkin::EnJson() const {
  QJsonObject racine;
  racine.insert(QStringLiteral("images"), QJsonArray::fromStringList(Images));
  QJsonArray objets;
  for (const TObjetSkin& objet : Objets) {
    QJsonObject json = PartieJson(objet);
    if (!objet.Parties.empty()) {
      QJsonArray parties;
      for (const TPartieSkin& partie : objet.Parties) parties.append(PartieJson(partie));
      json.insert(QStringLiteral("parties"), parties);
    }
    objets.append(json);
  }
  racine.insert(QStringLiteral("objets"), objets);
  QJsonObject feuilles;
  for (const auto& [nom, fichier] : Feuilles) feuilles.insert(nom, fichier);
  racine.insert(QStringLiteral("feuilles"), feuilles);
  return QJsonDocument(racine).toJson(QJsonDocument::Indented);
}

// Checks the tint names first, on the full text, so a mark inside a comment must be known too. The
// rules are then checked on a copy without comments.
void VerifierModeleFeuille(const QString& AModele, const QString& AFichier, const QString& AEntree) {
  for (auto it = MarqueTeinte().globalMatch(AModele); it.hasNext();) {
    const QString teinte = it.next().captured(1);
    bool connue = false;
    for (const auto& [nom, champ] : TeintesModeles) connue = connue || teinte == QLatin1String(nom);
    if (!connue) EchecEntree(AFichier, AEntree, Format(SkinPack_RS_TeinteInconnue(), teinte));
  }
  // The rules: "selectors { property: value; ... }", comments left out.
  static const QRegularExpression commentaires(QStringLiteral("/\\*.*?\\*/"),
                                               QRegularExpression::DotMatchesEverythingOption);
  QString texte = AModele;
  // Done before any brace is searched: a brace or semicolon inside a comment would otherwise be
  // taken for part of a rule.
  texte.remove(commentaires);
  qsizetype position = 0;
  auto verifierBloc = [&](const QString& ASelecteurs, const QString& ADeclarations) {
    // An empty selector text still splits into one empty selector, so declarations outside a rule
    // go through the loop once and may only set colours.
    const QStringList selecteurs = ASelecteurs.split(u',');
    for (const QString& declaration : ADeclarations.split(u';')) {
      // Only the text before the first colon counts, so colons in the value do no harm. The blank
      // piece after a final semicolon gives an empty property and is skipped.
      const QString propriete = declaration.section(u':', 0, 0).trimmed().toLower();
      if (propriete.isEmpty() || EstProprieteDeCouleur(propriete)) continue;
      // One selector of the list is enough to refuse the property: "QLabel { border: 0 }" passes,
      // "QLabel, QPushButton { border: 0 }" does not.
      for (const QString& selecteur : selecteurs)
        if (!EstLaisseAuxFeuilles(TypeSujetSelecteur(selecteur)))
          EchecEntree(AFichier, AEntree, Format(SkinPack_RS_ProprieteDessin(), propriete, selecteur.trimmed()));
    }
  };
  // Each turn handles one rule, starting at position, and the loop ends with the text that follows
  // the last rule.
  while (true) {
    const qsizetype ouverture = texte.indexOf(u'{', position);
    const qsizetype premiereFermeture = texte.indexOf(u'}', position);
    if (ouverture < 0) {
      if (premiereFermeture >= 0) EchecEntree(AFichier, AEntree, SkinPack_RS_AccoladesDesequilibrees());
      // Declarations outside a rule apply to the widget the sheet is set on.
      verifierBloc(QString(), texte.mid(position));
      break;
    }
    const qsizetype fermeture = texte.indexOf(u'}', ouverture);
    const qsizetype ouvertureSuivante = texte.indexOf(u'{', ouverture + 1);
    // Refuses three cases: no closing brace ("a { b"), a closing brace before the opening one ("}
    // a {"), and an opening brace inside a block ("a { b { } }"). Nested blocks are thus refused
    // even when their braces balance.
    if (fermeture < 0 || premiereFermeture < ouverture || (ouvertureSuivante >= 0 && ouvertureSuivante < fermeture))
      EchecEntree(AFichier, AEntree, SkinPack_RS_AccoladesDesequilibrees());
    verifierBloc(texte.mid(position, ouverture - position), texte.mid(ouverture + 1, fermeture - ouverture - 1));
    // Moves past the closing brace, so every turn advances and the loop ends.
    position = fermeture + 1;
  }
}

// Copies the text between marks unchanged and puts a colour in place of each mark. Marks are
// searched in AModele and not in the result, so inserted values are not scanned again.
QString RemplirModeleFeuille(const QString& AModele, const TJeuxCouleurs& AJeu) {
  QString resultat;
  qsizetype position = 0;
  for (auto it = MarqueTeinte().globalMatch(AModele); it.hasNext();) {
    const QRegularExpressionMatch marque = it.next();
    resultat += QStringView(AModele).mid(position, marque.capturedStart() - position);
    // Starts as the mark itself, so a name missing from the table stays visible in the result
    // instead of vanishing.
    QString valeur = marque.captured(0);
    for (const auto& [nom, champ] : TeintesModeles)
      if (marque.captured(1) == QLatin1String(nom)) valeur = CouleurQt(AJeu.*champ).name();
    resultat += valeur;
    // For "color: @CouleurClaire@;" the mark starts at 7 and is 15 long, so copying resumes at 22
    // with the semicolon.
    position = marque.capturedEnd();
  }
  resultat += QStringView(AModele).mid(position);
  return resultat;
}

// ---------------------------------------------------------------------------

QString TSkinPack::DossierSkinCommun() { return QStringLiteral(":/skin/SKIN_COMMUN"); }

// The list exists from the start, so EstVide and Image can use FImages before anything is loaded.
TSkinPack::TSkinPack() : FImages(std::make_unique<TListeObjets>(true)) {}

TSkinPack::~TSkinPack() = default;

// Works on local variables until everything has been read and checked. A successful load replaces
// the whole content, so pointers obtained earlier from Objet must be fetched again.
void TSkinPack::Charger(const QString& ADossier) {
  const QString fichierIndex = QStringLiteral("index.json");
  QFile fichier(ADossier + u'/' + fichierIndex);
  if (!fichier.open(QIODevice::ReadOnly))
    throw EChargementSkin(Format(SkinPack_RS_FichierIllisible(), fichierIndex, fichier.errorString()));
  TIndexSkin index = TIndexSkin::Lire(fichier.readAll(), fichierIndex);
  auto images = std::make_unique<TListeObjets>(true);
  QStringList noms;
  QList<QSize> tailles;
  for (qsizetype i = 0; i < index.Images.size(); ++i) {
    const QString& nom = index.Images[i];
    const QString entree = QStringLiteral("images[%1]").arg(i);
    const QString chemin = ADossier + u'/' + nom;
    // Tested apart from loading only so that a missing picture gets a different message from an
    // unreadable one.
    if (!QFileInfo::exists(chemin)) throw EChargementSkin(Format(SkinPack_RS_ImageAbsente(), fichierIndex, entree, nom));
    QImage image;
    // The format is given explicitly, so the content must be PNG whatever the file's extension
    // says.
    if (!image.load(chemin, "PNG") || image.isNull())
      throw EChargementSkin(Format(SkinPack_RS_ImageIllisible(), fichierIndex, entree, nom));
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    bitmap->SetTransparentColor(clFuchsia);
    bitmap->SetTransparent(true);
    // Sizes, bitmaps and names are appended once per turn, so one picture number is valid in all
    // three lists.
    tailles.append(image.size());
    // release() hands the bitmap over to the list, which alone refers to it from here on.
    images->Ajouter(bitmap.release());
    // Removes only the last suffix: "bouton.normal.png" gives "bouton.normal".
    noms.append(QFileInfo(nom).completeBaseName());
  }
  // Has to wait until every picture is loaded, since an object may refer to any of them.
  index.VerifierRectangles(tailles, fichierIndex);
  std::vector<QString> modeles;
  for (const auto& [nom, fichierFeuille] : index.Feuilles) {
    QFile feuille(ADossier + u'/' + fichierFeuille);
    const QString entree = EntreeFille(QStringLiteral("feuilles"), nom);
    if (!feuille.open(QIODevice::ReadOnly))
      throw EChargementSkin(Format(SkinPack_RS_FichierIllisible(), fichierFeuille, feuille.errorString()));
    const QString modele = QString::fromUtf8(feuille.readAll());
    VerifierModeleFeuille(modele, fichierFeuille, entree);
    // One template per sheet, in the order of index.Feuilles: ModeleFeuille finds the name in one
    // list and takes the text at the same position in the other.
    modeles.push_back(modele);
  }
  // Nothing below reads a file or checks input, so the members change together and keep matching
  // numbers. index is empty-handed after the move and must not be read again.
  FIndex = std::move(index);
  FImages = std::move(images);
  FNomsImages = noms;
  FModelesFeuilles = std::move(modeles);
}

// Sheets are not counted: a pack that has only templates is still reported as empty.
bool TSkinPack::EstVide() const { return FImages->Nombre() == 0 && FIndex.Objets.empty(); }

// Returns null for a number outside the list. The list keeps the bitmap, so the caller must not
// delete it.
TBitmap* TSkinPack::Image(int ANumero) const {
  if (ANumero < 0 || ANumero >= FImages->Nombre()) return nullptr;
  return dynamic_cast<TBitmap*>(FImages->Objet(ANumero));
}

// Accepts the -1 of IndexObjet and answers null, so the two calls can be chained without a test.
// The pointer leads into FIndex and lasts until the next successful load.
const TObjetSkin* TSkinPack::Objet(int ANumero) const {
  if (ANumero < 0 || ANumero >= NombreObjets()) return nullptr;
  return &FIndex.Objets[size_t(ANumero)];
}

int TSkinPack::IndexObjet(const QString& ANom) const {
  for (size_t i = 0; i < FIndex.Objets.size(); ++i)
    if (ComparerTextes(FIndex.Objets[i].Nom, ANom) == 0) return int(i);
  return -1;
}

// Returns the text with its marks still in place; RemplirModeleFeuille has to fill in the colours.
// An unknown name gives an empty text, the same as an empty template.
QString TSkinPack::ModeleFeuille(const QString& ANom) const {
  for (size_t i = 0; i < FIndex.Feuilles.size(); ++i)
    if (ComparerTextes(FIndex.Feuilles[i].first, ANom) == 0) return FModelesFeuilles[i];
  return {};
}

QStringList TSkinPack::NomsFeuilles() const {
  QStringList noms;
  for (const auto& [nom, fichier] : FIndex.Feuilles) noms.append(nom);
  return noms;
}

// ---------------------------------------------------------------------------

void TControleSkinPack::SetSkinData(TSkinPack* ASkinData) {
  if (ASkinData == FSkinData) return;
  FSkinData = ASkinData;
  // The kept number belongs to the previous pack. It is cleared before SurChangementSkin, so that
  // a call to ObjetSkin from there searches again.
  FSkinIndex = -1;
  SurChangementSkin();
}

void TControleSkinPack::SetSkinDataName(const QString& ANom) {
  // An unchanged name leaves early, which keeps the number already found and avoids a needless
  // change notice.
  if (ANom == FSkinDataName) return;
  FSkinDataName = ANom;
  FSkinIndex = -1;
  SurChangementSkin();
}

// Searches by name on first use and keeps the number for later calls. A name that is not found
// leaves -1, so the result is null and the search is repeated at the next call.
const TObjetSkin* TControleSkinPack::ObjetSkin() {
  if (!FSkinData) return nullptr;
  if (FSkinIndex < 0) FSkinIndex = FSkinData->IndexObjet(FSkinDataName);
  return FSkinData->Objet(FSkinIndex);
}

}  // namespace ks
