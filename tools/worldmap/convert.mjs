#!/usr/bin/env node
// Converts Natural Earth land polygons, as the world-atlas package ships them
// (TopoJSON with quantized, delta-encoded arcs), into the coastline file
// worldmap.txt that Corvane reads from its working directory.
//
//   node convert.mjs <land-50m.json> [worldmap.txt]
//
// Every ring of every land polygon becomes one polyline: its first point
// carries pen 0 (start a new piece), the following points pen 1. The source
// leaves the cut at the 180-degree meridian to the renderer, so a ring may
// step from +179 to -179 degrees; the flat map would draw that step as a
// line across the whole world. Such a ring is split there: it runs to the
// meridian, and a new piece starts from the meridian on the other side. Lines are
// "longitude latitude pen" with six decimals, which is finer than the
// quantization grid of the source, so nothing is lost by the printing.
//
// The map holds at most 237,317 coastline points; a source with more is
// refused rather than silently cut, because a cut file would end in the
// middle of a coastline.

import { readFileSync, writeFileSync, existsSync } from 'node:fs';
import { dirname, basename, join } from 'node:path';

const kCoastlineCapacity = 237317;
// The loader reads lines in pieces of at most 99 characters; a longer
// comment would spill into a second piece that no longer starts with ";"
// and would be taken as a record.
const kMaxLineLength = 99;

function usage(message) {
    if (message) process.stderr.write(`convert.mjs: ${message}\n`);
    process.stderr.write('usage: node convert.mjs <land-50m.json> [worldmap.txt]\n');
    process.exit(2);
}

// Undoes the quantization and the delta encoding of every arc.
function decodeArcs(topology) {
    const transform = topology.transform;
    return topology.arcs.map((arc) => {
        if (!transform) return arc.map((p) => [p[0], p[1]]);
        const [sx, sy] = transform.scale;
        const [tx, ty] = transform.translate;
        let x = 0;
        let y = 0;
        return arc.map((p) => {
            x += p[0];
            y += p[1];
            return [x * sx + tx, y * sy + ty];
        });
    });
}

// A ring is a list of arc indexes; a negative index ~i names arc i walked
// backwards. Consecutive arcs share their joining point, which is kept once.
function stitchRing(ringArcs, arcs) {
    const points = [];
    for (const index of ringArcs) {
        const arc = index >= 0 ? arcs[index] : arcs[~index].slice().reverse();
        if (points.length > 0) points.pop();
        for (const p of arc) points.push(p);
    }
    return points;
}

function collectRings(geometry, arcs, rings) {
    switch (geometry.type) {
    case 'GeometryCollection':
        for (const g of geometry.geometries) collectRings(g, arcs, rings);
        break;
    case 'Polygon':
        for (const ring of geometry.arcs) rings.push(stitchRing(ring, arcs));
        break;
    case 'MultiPolygon':
        for (const polygon of geometry.arcs)
            for (const ring of polygon) rings.push(stitchRing(ring, arcs));
        break;
    default:
        // Points and lines carry no coastline.
        break;
    }
}

// Splits a ring wherever consecutive points lie more than 180 degrees of
// longitude apart, adding the crossing point on both sides of the meridian.
function splitAtAntimeridian(ring) {
    const pieces = [];
    let piece = [ring[0]];
    for (let i = 1; i < ring.length; ++i) {
        const [lon0, lat0] = ring[i - 1];
        const [lon1, lat1] = ring[i];
        if (Math.abs(lon1 - lon0) > 180) {
            const edge = lon0 > 0 ? 180 : -180;
            const unwrapped = lon1 + (lon0 > 0 ? 360 : -360);
            const t = (edge - lon0) / (unwrapped - lon0);
            const lat = lat0 + t * (lat1 - lat0);
            if (lon0 !== edge) piece.push([edge, lat]);
            pieces.push(piece);
            piece = lon1 === -edge ? [] : [[-edge, lat]];
        }
        piece.push(ring[i]);
    }
    pieces.push(piece);
    return pieces.filter((p) => p.length >= 2);
}

function formatDegrees(value) {
    const text = value.toFixed(6);
    return text === '-0.000000' ? '0.000000' : text;
}

function sourceVersion(inputPath) {
    const packageFile = join(dirname(inputPath), 'package.json');
    if (!existsSync(packageFile)) return '';
    try {
        const pkg = JSON.parse(readFileSync(packageFile, 'utf8'));
        return pkg.name && pkg.version ? ` (${pkg.name} ${pkg.version})` : '';
    } catch {
        return '';
    }
}

function main(argv) {
    if (argv.length < 1 || argv.length > 2) usage();
    const inputPath = argv[0];
    const outputPath = argv[1] ?? 'worldmap.txt';

    let topology;
    try {
        topology = JSON.parse(readFileSync(inputPath, 'utf8'));
    } catch (error) {
        usage(`cannot read ${inputPath}: ${error.message}`);
    }
    if (topology.type !== 'Topology' || !topology.objects || !topology.arcs)
        usage(`${inputPath} is not a TopoJSON topology`);

    const arcs = decodeArcs(topology);
    const rings = [];
    for (const name of Object.keys(topology.objects))
        collectRings(topology.objects[name], arcs, rings);

    const lines = [];
    const source = basename(inputPath);
    const header = [
        `; Coastline: Natural Earth land polygons, ${source}${sourceVersion(inputPath)}.`,
        '; Natural Earth is in the public domain (naturalearthdata.com).',
        '; Made by tools/worldmap/convert.mjs: longitude latitude pen, pen 0 starts a ring.',
    ];
    for (const comment of header) {
        if (comment.length > kMaxLineLength) throw new Error(`comment too long: ${comment}`);
        lines.push(comment);
    }

    let pointCount = 0;
    let ringCount = 0;
    for (const ring of rings) {
        if (ring.length < 2) continue;
        ringCount += 1;
        for (const piece of splitAtAntimeridian(ring)) {
            piece.forEach(([lon, lat], i) => {
                lines.push(`${formatDegrees(lon)} ${formatDegrees(lat)} ${i === 0 ? 0 : 1}`);
            });
            pointCount += piece.length;
        }
    }
    if (pointCount > kCoastlineCapacity) {
        process.stderr.write(`convert.mjs: ${pointCount} points exceed the map's capacity of ` +
                             `${kCoastlineCapacity}; use a coarser source (land-110m.json)\n`);
        process.exit(1);
    }

    writeFileSync(outputPath, lines.join('\n') + '\n');
    process.stdout.write(`${outputPath}: ${ringCount} rings, ${pointCount} points\n`);
}

main(process.argv.slice(2));
