#include "view/sky_window.h"

#include <SFML/Graphics.hpp>
#include <iostream>

#include "platform/platform.h"
#include "platform/quoted_text.h"
#include "view/sky_display.h"
#include "view/sky_label_font.h"
#include "view/sky_notices.h"
#include "view/sky_pictures_dir.h"

namespace {

sf::Color toSfml(const SkyColour& colour) { return sf::Color(colour.r, colour.g, colour.b, colour.a); }

std::string imagePath(const std::string& imageDirectory, const std::string& fileName) {
  const std::string separator = platform::pathSeparator();
  return imageDirectory + separator + "images" + separator + fileName;
}

// Loads a picture (whole image) into the texture. The file is read by the program itself (a
// regular file of bounded size, so a FIFO in its place cannot stop the window) and decoded by the
// library from memory. A failed load leaves the texture empty and says why on standard error.
void loadTextureFile(sf::Texture& texture, const std::string& imageDirectory, const std::string& fileName) {
  const std::string path = imagePath(imageDirectory, fileName);
  const SkyPictureBytes picture = readSkyPicture(path);
  if (!picture.bytes) {
    std::cerr << "Failed to load image " << platform::quoted(path) << ". Reason: " << picture.reason << "\n";
    return;
  }
  if (!texture.loadFromMemory(picture.bytes->data(), picture.bytes->size(), sf::IntRect())) printGraphicsNotices();
}

// What the window draws: the sky band, the two discs with their pictures and the two labels.
struct SkyDrawables {
  sf::VertexArray band;
  sf::Texture sunTexture, moonTexture;
  sf::CircleShape sunDisc, moonDisc;
  sf::Text south, horizon;

  SkyDrawables(const SkyScene& scene, const std::string& imageDirectory, const sf::Font& font)
      : band(sf::TriangleStrip, scene.band.size()),
        sunDisc(sunDiscRadius, discPointCount),
        moonDisc(moonDiscRadius, discPointCount),
        south(sf::String(std::string(scene.labels[0].text)), font, labelCharacterSize),
        horizon(sf::String(std::string(scene.labels[1].text)), font, labelCharacterSize) {
    for (std::size_t i = 0; i < scene.band.size(); ++i) {
      band[i].position = sf::Vector2f(scene.band[i].position.x, scene.band[i].position.y);
      band[i].color = toSfml(scene.band[i].colour);
    }
    loadTextureFile(sunTexture, imageDirectory, "theSun.png");
    sunDisc.setTexture(&sunTexture, false);
    loadTextureFile(moonTexture, imageDirectory, "moonT" + std::to_string(scene.moonPicture) + ".png");
    moonDisc.setTexture(&moonTexture, false);
    sunDisc.setFillColor(toSfml(scene.sunFill));
    moonDisc.setFillColor(toSfml(scene.moonFill));
    sunDisc.setPosition(static_cast<float>(scene.sunX), static_cast<float>(scene.sunY));
    // The moon disc turns about its centre, so its origin is there.
    moonDisc.setOrigin(moonDiscRadius, moonDiscRadius);
    moonDisc.setPosition(static_cast<float>(scene.moonX) + moonDiscRadius, static_cast<float>(scene.moonY) + moonDiscRadius);
    moonDisc.setRotation(scene.moonRotation);
    south.setPosition(scene.labels[0].position.x, scene.labels[0].position.y);
    horizon.setPosition(scene.labels[1].position.x, scene.labels[1].position.y);
  }
  SkyDrawables(const SkyDrawables&) = delete;  // the discs point at the textures
  SkyDrawables& operator=(const SkyDrawables&) = delete;
};

// Draws the scene until the window's close button closes it.
void showUntilClosed(sf::RenderWindow& window, const SkyDrawables& sky) {
  while (window.isOpen()) {
    sf::Event event;
    while (window.pollEvent(event)) {
      if (event.type == sf::Event::Closed) window.close();
    }
    if (!window.isOpen()) break;
    window.clear(sf::Color::Black);
    window.draw(sky.band, sf::RenderStates::Default);
    window.draw(sky.sunDisc, sf::RenderStates::Default);
    window.draw(sky.moonDisc, sf::RenderStates::Default);
    window.draw(sky.south, sf::RenderStates::Default);
    window.draw(sky.horizon, sf::RenderStates::Default);
    window.display();
  }
}

}  // namespace

int runSkyWindow(const SkyScene& scene, const std::string& imageDirectory) {
  sf::Font font;
  const std::string fontPath = skyLabelFontPath();
  if (fontPath.empty() || !font.loadFromFile(fontPath)) {
    std::cerr << "Failed to load font.\n";
    printGraphicsNotices();
    return -1;
  }
  // Declared before the window, so that it is closed after it.
  DisplayConnection display;
  std::string reason;
  if (!display.open(reason)) {
    std::cerr << "Cannot open the sky view window: " << reason << ".\n";
    return -1;
  }

  sf::RenderWindow window(sf::VideoMode(windowWidth, windowHeight, 32), sf::String(std::string(skyWindowTitle)),
                          sf::Style::Default, sf::ContextSettings());
  if (!window.isOpen()) {
    std::cerr << "Cannot open the sky view window.\n";
    printGraphicsNotices();
    return -1;
  }
  window.setFramerateLimit(frameRateLimit);
  forgetGraphicsNotices();  // what the library said while opening a working window explains nothing

  const SkyDrawables sky(scene, imageDirectory, font);
  showUntilClosed(window, sky);
  return 0;
}
